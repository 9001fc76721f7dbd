#include "io/remote/WebServer.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <QMetaObject>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <map>

namespace brillor {

// Receives the polling thread's call to answer the waiting requests. The call is posted by
// the method's name, so it carries nothing from that thread: the main thread finds the
// requests under the server's mutex, which orders everything the polling thread wrote
// into them before it let them wait.
class WebServerMainThread final : public QObject {
    Q_OBJECT
public:
    explicit WebServerMainThread(WebServer& server) : server_(server) {}
    Q_INVOKABLE void answerWaiting() { server_.answerWaiting(); }

private:
    WebServer& server_;
};

struct WebServer::Request {
    WebRequestHead head;
    std::string peer;
    MHD_Connection* connection = nullptr;
    enum class State { Reading, Waiting, Answered, Done } state = State::Reading;
    bool handed = false; // waiting, and the main thread has taken it up
    bool countedInFlight = false;
    bool headSeen = false;
    bool lastOnConnection = false; // its answer closes the connection
    std::chrono::steady_clock::time_point deadline;
    WebReply reply;
};

struct WebServer::Answer {
    WebServer* server = nullptr;
    MHD_Connection* connection = nullptr;
    std::string body;
};

namespace {

std::string peerOf(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (info->client_addr->sa_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(info->client_addr);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    } else if (info->client_addr->sa_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(info->client_addr);
        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
    }
    return text;
}

WebReply unavailable()
{
    WebReply r;
    r.status = MHD_HTTP_SERVICE_UNAVAILABLE;
    r.contentType = "text/html";
    const std::time_t now = std::time(nullptr);
    r.date = httpDate(now);
    r.expires = r.date;
    return r;
}

// A head field as sent, "" when absent.
std::string field(MHD_Connection* connection, const char* name)
{
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "";
}

// The method as sent. The library ends it at the first NUL, but the request line lies
// whole in its read buffer with the target right after the method and its blank: the
// bytes up to the target show a NUL inside the method, which must not pass for a GET.
std::string methodAsSent(const char* method, const char* url)
{
    if (!method)
        return {};
    const std::size_t shown = std::strlen(method);
    if (!url || url <= method + shown || url - method > 64)
        return method;
    std::string sent(method, static_cast<std::size_t>(url - method - 1));
    while (!sent.empty() && sent.back() == ' ')
        sent.pop_back();
    return sent;
}

// Whether any byte came on the connection: the library reads them out of the socket as they
// come, so the socket's own count tells. A kernel that does not count them says none.
bool bytesCame(int fd)
{
    tcp_info info{};
    socklen_t size = sizeof info;
    return fd >= 0 && ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 &&
           size >= offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received &&
           info.tcpi_bytes_received > 0;
}

// Whether the head announces a body: a Content-Length other than 0, or any transfer coding.
bool announcesBody(MHD_Connection* connection)
{
    if (MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Transfer-Encoding"))
        return true;
    const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
    return length && std::strspn(length, " 0") != std::strlen(length);
}

} // namespace

struct WebServerCallbacks {
    // The raw target (path and query as sent) opens the request's state.
    static void* uriLog(void*, const char* uri, MHD_Connection* connection)
    {
        auto* holder = new std::shared_ptr<WebServer::Request>(std::make_shared<WebServer::Request>());
        (*holder)->head.rawTarget = uri ? uri : "";
        (*holder)->connection = connection;
        return holder;
    }

    static MHD_Result access(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                             const char* uploadData, size_t* uploadDataSize, void** requestState)
    {
        auto* holder = static_cast<std::shared_ptr<WebServer::Request>*>(*requestState);
        if (!holder)
            return MHD_NO;
        return static_cast<WebServer*>(cls)->onAccess(connection, url, method, uploadData, uploadDataSize, *holder) != 0
                   ? MHD_YES
                   : MHD_NO;
    }

    static void connectionNotice(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code)
    {
        auto* server = static_cast<WebServer*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
            server->opened(connection);
        else
            server->closed(connection);
    }

    static void completed(void* cls, MHD_Connection* connection, void** requestState, MHD_RequestTerminationCode)
    {
        auto* server = static_cast<WebServer*>(cls);
        server->setBusy(connection, false);
        auto* holder = static_cast<std::shared_ptr<WebServer::Request>*>(*requestState);
        if (!holder)
            return;
        {
            std::lock_guard lock(server->mutex_);
            if ((*holder)->countedInFlight)
                --server->answeredInFlight_;
            (*holder)->state = WebServer::Request::State::Done;
            (*holder)->connection = nullptr;
            std::erase(server->waiting_, *holder);
        }
        server->wake_.notify_all();
        delete holder;
        *requestState = nullptr;
    }

    // The engine decodes the target itself, before it splits off the query.
    static size_t identityUnescape(void*, MHD_Connection*, char* text) { return std::strlen(text); }

    // The library asks for the next piece of an answer when the client has taken the last
    // one (or the socket still has room for it).
    static ssize_t answerPiece(void* cls, uint64_t at, char* buffer, size_t max)
    {
        auto* answer = static_cast<WebServer::Answer*>(cls);
        if (at >= answer->body.size())
            return MHD_CONTENT_READER_END_OF_STREAM;
        const std::size_t n = std::min<std::size_t>(max, answer->body.size() - static_cast<std::size_t>(at));
        std::memcpy(buffer, answer->body.data() + at, n);
        answer->server->answerMoved(answer->connection);
        return static_cast<ssize_t>(n);
    }

    static void answerGone(void* cls) { delete static_cast<WebServer::Answer*>(cls); }
};

int WebServer::queue(MHD_Connection* connection, WebReply reply, bool lastOnConnection)
{
    auto* answer = new Answer{this, connection, std::move(reply.body)};
    // The library writes Content-Length itself, after the headers given here, and drops the
    // body of a HEAD.
    MHD_Response* response = MHD_create_response_from_callback(answer->body.size(), 16 * 1024,
                                                                &WebServerCallbacks::answerPiece, answer,
                                                                &WebServerCallbacks::answerGone);
    if (!response) {
        delete answer;
        return 0;
    }
    // The answer's own date, so Date and Expires come from one clock reading.
    if (!reply.date.empty())
        MHD_add_response_header(response, "Date", reply.date.c_str());
    MHD_add_response_header(response, "Server", WebServer::kProduct);
    MHD_add_response_header(response, "Content-Type", reply.contentType.c_str());
    if (!reply.expires.empty())
        MHD_add_response_header(response, "Expires", reply.expires.c_str());
    MHD_add_response_header(response, "Cache-control", "private");
    if (!reply.allow.empty())
        MHD_add_response_header(response, "Allow", reply.allow.c_str());
    // The library closes the connection once this answer is out, dropping whatever the
    // client pipelined behind the request.
    if (lastOnConnection)
        MHD_add_response_header(response, "Connection", "close");
    const MHD_Result result = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return result == MHD_YES ? 1 : 0;
}

void WebServer::answerMoved(MHD_Connection* connection)
{
    std::lock_guard lock(mutex_);
    if (Connection* c = find(connection))
        c->moved = std::chrono::steady_clock::now();
}

WebServer::WebServer(WebHandler handler, WebServerLimits limits)
    : handler_(std::move(handler)), limits_(limits), mainThread_(std::make_unique<WebServerMainThread>(*this))
{
}

WebServer::~WebServer() { stop(); }

std::string WebServer::start(int32_t port, const std::string& bind)
{
    if (daemon_)
        return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!bind.empty() && inet_pton(AF_INET, bind.c_str(), &address.sin_addr) != 1)
        return "not an IPv4 address: " + bind;
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        passPosted_ = false;
    }
    // poll(), not epoll: the library's epoll loop takes a short read for a drained socket
    // and misses a close that came with the client's last bytes, leaving its place taken
    // until the idle timeout.
    daemon_ = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_ALLOW_SUSPEND_RESUME, static_cast<uint16_t>(port),
        nullptr, nullptr, &WebServerCallbacks::access, this, MHD_OPTION_SOCK_ADDR,
        reinterpret_cast<sockaddr*>(&address), MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
        MHD_OPTION_CONNECTION_LIMIT, kConnectionLimit, MHD_OPTION_PER_IP_CONNECTION_LIMIT, kPerAddressLimit,
        MHD_OPTION_LISTEN_BACKLOG_SIZE, kListenBacklog, MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(limits_.idleTimeout.count()), MHD_OPTION_URI_LOG_CALLBACK, &WebServerCallbacks::uriLog,
        this, MHD_OPTION_UNESCAPE_CALLBACK, &WebServerCallbacks::identityUnescape, this,
        MHD_OPTION_NOTIFY_COMPLETED, &WebServerCallbacks::completed, this, MHD_OPTION_NOTIFY_CONNECTION,
        &WebServerCallbacks::connectionNotice, this, MHD_OPTION_END);
    if (!daemon_)
        return "cannot listen on " + (bind.empty() ? std::string("*") : bind) + ":" + std::to_string(port);
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : port;
    // The polling thread may already make room, without it: the lock orders the two.
    const MHD_DaemonInfo* listening = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_LISTEN_FD);
    {
        std::lock_guard lock(mutex_);
        listenFd_ = listening ? listening->listen_fd : -1;
    }
    watchdog_ = std::thread([this] { watch(); });
    return {};
}

void WebServer::stop()
{
    if (!daemon_)
        return;
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        // Every request still waiting for the main thread is told the service went away.
        for (const auto& request : std::vector(waiting_)) {
            request->countedInFlight = true;
            ++answeredInFlight_;
            resume(request, unavailable());
        }
        // The polling thread sends them; the daemon goes when they are out, or after 1 s.
        wake_.wait_for(lock, std::chrono::seconds(1), [this] { return answeredInFlight_ <= 0; });
    }
    wake_.notify_all();
    if (watchdog_.joinable())
        watchdog_.join();
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    port_ = 0;
    std::lock_guard lock(mutex_);
    listenFd_ = -1;
}

int WebServer::onAccess(MHD_Connection* connection, const char* url, const char* method, const char*,
                        size_t* uploadDataSize, const std::shared_ptr<Request>& request)
{
    if (request->state == Request::State::Answered)
        return queue(connection, std::move(request->reply), request->lastOnConnection);
    if (request->state != Request::State::Reading)
        return 1;
    if (!request->headSeen) {
        // The first call brings the head only; the body's calls and a last empty one follow.
        // Only a bodiless GET or HEAD goes on: anything else is answered here, so no body is
        // ever waited for.
        request->headSeen = true;
        setBusy(connection, true);
        request->head.method = methodAsSent(method, url);
        // Answered at the head: the library sends it without the handler, and with a body
        // left unread it closes the connection after the answer.
        if (!methodServed(request->head.method)) {
            request->state = Request::State::Done;
            return queue(connection, methodNotServed(std::time(nullptr)));
        }
        if (announcesBody(connection)) {
            WebReply tooLarge = unavailable();
            tooLarge.status = MHD_HTTP_CONTENT_TOO_LARGE;
            request->state = Request::State::Done;
            return queue(connection, tooLarge);
        }
        request->head.host = field(connection, "Host");
        request->head.origin = field(connection, "Origin");
        request->head.referer = field(connection, "Referer");
        request->head.fetchSite = field(connection, "Sec-Fetch-Site");
        return 1;
    }
    if (*uploadDataSize > 0) { // not announced, so never expected: refused above
        *uploadDataSize = 0;
        return 0;
    }
    request->peer = peerOf(connection);
    bool post = false;
    {
        std::unique_lock lock(mutex_);
        if (stopping_) {
            request->state = Request::State::Done;
            // Queued without the lock: the answer's pieces take it as they go out.
            lock.unlock();
            return queue(connection, unavailable());
        }
        request->state = Request::State::Waiting;
        request->deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
        waiting_.push_back(request);
        if (Connection* c = find(connection))
            c->waiting = true;
        MHD_suspend_connection(connection);
        post = needPass();
    }
    if (post)
        QMetaObject::invokeMethod(mainThread_.get(), "answerWaiting", Qt::QueuedConnection);
    return 1;
}

bool WebServer::needPass()
{
    if (passPosted_)
        return false;
    passPosted_ = true;
    return true;
}

void WebServer::answerWaiting()
{
    // A pass answers the requests that waited when it began, in the order they came: the
    // answers let pipelining clients send their next requests at once, and those wait for
    // the next pass, after the event loop has had its turn. The handler may run the event
    // loop; a request taken up here is never met twice.
    const auto waitingFree = [](const std::shared_ptr<Request>& r) {
        return r->state == Request::State::Waiting && !r->handed;
    };
    std::size_t batch = 0;
    {
        std::lock_guard lock(mutex_);
        passPosted_ = false;
        batch = static_cast<std::size_t>(std::count_if(waiting_.begin(), waiting_.end(), waitingFree));
    }
    const auto until = std::chrono::steady_clock::now() + kPassBudget;
    for (std::size_t n = 0; n < batch && std::chrono::steady_clock::now() < until; ++n) {
        std::shared_ptr<Request> request;
        {
            std::lock_guard lock(mutex_);
            const auto next = std::find_if(waiting_.begin(), waiting_.end(), waitingFree);
            if (next == waiting_.end())
                break;
            request = *next;
            request->handed = true;
        }
        WebReply reply = handler_ ? handler_(request->head, request->peer, std::time(nullptr)) : unavailable();
        finish(request, std::move(reply));
    }
    // What the budget left, and what came meanwhile, goes to the next pass.
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        post = std::any_of(waiting_.begin(), waiting_.end(), waitingFree) && needPass();
    }
    if (post)
        QMetaObject::invokeMethod(mainThread_.get(), "answerWaiting", Qt::QueuedConnection);
}

bool WebServer::finish(const std::shared_ptr<Request>& request, WebReply reply)
{
    std::lock_guard lock(mutex_);
    if (request->state != Request::State::Waiting)
        return false;
    if (Connection* c = find(request->connection); c && ++c->answered >= kRequestsPerConnection)
        request->lastOnConnection = true;
    resume(request, std::move(reply));
    return true;
}

void WebServer::resume(const std::shared_ptr<Request>& request, WebReply reply)
{
    request->state = Request::State::Answered;
    request->reply = std::move(reply);
    std::erase(waiting_, request);
    if (Connection* c = find(request->connection)) {
        c->waiting = false;
        c->since = c->moved = std::chrono::steady_clock::now();
    }
    MHD_resume_connection(request->connection);
}

WebServer::Connection* WebServer::find(MHD_Connection* connection)
{
    const auto at = std::find_if(connections_.begin(), connections_.end(),
                                 [connection](const Connection& c) { return c.connection == connection; });
    return at == connections_.end() ? nullptr : &*at;
}

// Called with the mutex held. The library still owns the socket (its close notice comes
// before it closes it); shut down, the socket reads as closed and the library drops the
// connection on its next round, which the shutdown wakes.
void WebServer::shutDown(Connection& c)
{
    if (c.closing || c.fd < 0)
        return;
    ::shutdown(c.fd, SHUT_RDWR);
    c.closing = true;
}

void WebServer::opened(MHD_Connection* connection)
{
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    Connection c;
    c.connection = connection;
    c.fd = info ? info->connect_fd : -1;
    c.peer = peerOf(connection);
    std::lock_guard lock(mutex_);
    c.since = c.moved = std::chrono::steady_clock::now();
    connections_.push_back(c);
    // The deadlines' watch starts with the first connection, and looks again when a place
    // may be taken before it would.
    if (makeRoom(c.since) != std::chrono::steady_clock::time_point::max() || connections_.size() == 1)
        wake_.notify_all();
}

std::chrono::steady_clock::time_point WebServer::makeRoom(std::chrono::steady_clock::time_point now)
{
    constexpr auto never = std::chrono::steady_clock::time_point::max();
    // At the limit the library takes no new connection: one waits in the listen queue until
    // a place is free. A place that is being closed comes free on the library's next round.
    if (connections_.size() < kConnectionLimit ||
        std::any_of(connections_.begin(), connections_.end(), [](const Connection& c) { return c.closing; }) ||
        !newcomerWaits())
        return never;
    // The places each address holds, whatever they do.
    std::map<std::string, unsigned> held;
    unsigned most = 0;
    for (const Connection& c : connections_)
        most = std::max(most, ++held[c.peer]);
    struct Choice {
        Connection* connection = nullptr;
        unsigned held = 0;
        bool spared = false; // it had time left, which its address's places took from it
        bool keptAlive = false;
    };
    // Which of two gives way first: the address holding more places, then one whose time is
    // out, then one not kept alive, then the one that stood still longer.
    const auto before = [](const Choice& a, const Choice& b) {
        if (a.held != b.held)
            return a.held > b.held;
        if (a.spared != b.spared)
            return !a.spared;
        if (a.keptAlive != b.keptAlive)
            return !a.keptAlive;
        return a.connection->moved < b.connection->moved;
    };
    Choice first;
    auto next = never;
    // Of each address, the connections given time for a head in pieces so far; the places
    // are in the order they were opened.
    std::map<std::string, unsigned> inPieces;
    for (Connection& c : connections_) {
        // The main thread's time is not the connection's.
        if (c.waiting)
            continue;
        // Between requests after answers it took whole: a client that behaved, and not while
        // it asks as often as an open page does.
        const bool keptAlive = !c.busy && c.answered > 0;
        // A connection that moved lately is served, however many answers it has had; one
        // that never brought a whole head has shown nothing to wait for, unless its head
        // has begun to come.
        auto patience = c.busy ? limits_.standstill : keptAlive ? limits_.keptAliveStandstill : limits_.headGrace;
        const auto still = now - c.moved;
        if (!c.busy && !keptAlive && still >= patience && still < limits_.headInPieces &&
            inPieces[c.peer] < kHeadsInPiecesPerAddress && bytesCame(c.fd)) {
            ++inPieces[c.peer];
            patience = limits_.headInPieces;
        }
        Choice choice{&c, held[c.peer], false, keptAlive};
        if (still < patience) {
            // The time a head or a kept-alive connection is given is a phone's: an address
            // that holds more than one place and as many as any other has only the crowd's.
            // A kept-alive client that comes back asks again, which costs the main thread an
            // answer: its place is taken back no sooner than a head's grace.
            const bool crowded = !c.busy && most > 1 && choice.held == most;
            const auto grace = keptAlive ? std::max(limits_.crowdedGrace, limits_.headGrace) : limits_.crowdedGrace;
            const auto until = c.moved + (crowded ? std::min(patience, grace) : patience);
            if (now < until) {
                next = std::min(next, until);
                continue;
            }
            choice.spared = true;
        }
        if (!first.connection || before(choice, first))
            first = choice;
    }
    if (!first.connection)
        return next;
    // The place it frees lets the library take the next client, which looks again.
    shutDown(*first.connection);
    return never;
}

bool WebServer::newcomerWaits() const
{
    if (listenFd_ < 0)
        return true;
    pollfd listening{listenFd_, POLLIN, 0};
    return ::poll(&listening, 1, 0) > 0 && (listening.revents & POLLIN) != 0;
}

void WebServer::closed(MHD_Connection* connection)
{
    std::lock_guard lock(mutex_);
    std::erase_if(connections_, [connection](const Connection& c) { return c.connection == connection; });
}

void WebServer::setBusy(MHD_Connection* connection, bool busy)
{
    std::lock_guard lock(mutex_);
    if (Connection* c = find(connection)) {
        c->busy = busy;
        c->since = c->moved = std::chrono::steady_clock::now();
    }
}

void WebServer::watch()
{
    std::unique_lock lock(mutex_);
    auto roomAt = std::chrono::steady_clock::time_point::max();
    while (!stopping_) {
        // No connection, nothing to time: the thread sleeps until a client comes or the
        // server stops, so an idle program does not wake for it.
        if (connections_.empty() && waiting_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // Looks every 200 ms, and when the next connection may give way to a waiting client.
        wake_.wait_until(lock, std::min(std::chrono::steady_clock::now() + std::chrono::milliseconds(200), roomAt));
        const auto now = std::chrono::steady_clock::now();
        // Bytes trickled into a head or a body keep the idle timeout away, never these
        // deadlines.
        for (Connection& c : connections_)
            if (!c.waiting && now - c.since >= (c.busy ? limits_.bodyDeadline : limits_.headDeadline))
                shutDown(c);
        for (const auto& request : std::vector(waiting_))
            if (request->deadline <= now)
                resume(request, unavailable());
        // A connection that stood still may now give way to one waiting for a place.
        roomAt = makeRoom(now);
    }
}

} // namespace brillor

#include "WebServer.moc"
