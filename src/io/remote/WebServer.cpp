#include "io/remote/WebServer.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <QMetaObject>

#include <cstring>
#include <ctime>

namespace brillor {

struct WebServer::Request {
    std::string rawTarget;
    std::string method;
    std::string peer;
    MHD_Connection* connection = nullptr;
    std::size_t bodyBytes = 0;
    enum class State { Reading, Waiting, Answered, Done } state = State::Reading;
    bool countedInFlight = false;
    bool headSeen = false;
    std::chrono::steady_clock::time_point deadline;
    WebReply reply;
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

MHD_Result send(MHD_Connection* connection, const WebReply& reply);

int refuseBody(MHD_Connection* connection, WebServer::Request& request);

MHD_Result send(MHD_Connection* connection, const WebReply& reply)
{
    MHD_Response* response = MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                                             MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, "Server", WebServer::kProduct);
    MHD_add_response_header(response, "Content-Type", reply.contentType.c_str());
    if (!reply.expires.empty())
        MHD_add_response_header(response, "Expires", reply.expires.c_str());
    MHD_add_response_header(response, "Cache-control", "private");
    const MHD_Result result = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return result;
}

int refuseBody(MHD_Connection* connection, WebServer::Request& request)
{
    WebReply tooLarge = unavailable();
    tooLarge.status = MHD_HTTP_CONTENT_TOO_LARGE;
    request.state = WebServer::Request::State::Done;
    return send(connection, tooLarge) == MHD_YES;
}

} // namespace

struct WebServerCallbacks {
    // The raw target (path and query as sent) opens the request's state.
    static void* uriLog(void*, const char* uri, MHD_Connection* connection)
    {
        auto* holder = new std::shared_ptr<WebServer::Request>(std::make_shared<WebServer::Request>());
        (*holder)->rawTarget = uri ? uri : "";
        (*holder)->connection = connection;
        return holder;
    }

    static MHD_Result access(void* cls, MHD_Connection* connection, const char*, const char* method, const char*,
                             const char* uploadData, size_t* uploadDataSize, void** requestState)
    {
        auto* holder = static_cast<std::shared_ptr<WebServer::Request>*>(*requestState);
        if (!holder)
            return MHD_NO;
        return static_cast<WebServer*>(cls)->onAccess(connection, method, uploadData, uploadDataSize, *holder) != 0
                   ? MHD_YES
                   : MHD_NO;
    }

    static void completed(void* cls, MHD_Connection*, void** requestState, MHD_RequestTerminationCode)
    {
        auto* holder = static_cast<std::shared_ptr<WebServer::Request>*>(*requestState);
        if (!holder)
            return;
        auto* server = static_cast<WebServer*>(cls);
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
};

WebServer::WebServer(WebHandler handler) : handler_(std::move(handler)), mainThread_(std::make_unique<QObject>()) {}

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
    }
    daemon_ = MHD_start_daemon(
        MHD_USE_AUTO_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, static_cast<uint16_t>(port), nullptr, nullptr,
        &WebServerCallbacks::access, this, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory, MHD_OPTION_CONNECTION_LIMIT, kConnectionLimit,
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, kPerAddressLimit, MHD_OPTION_CONNECTION_TIMEOUT, kIdleTimeoutSeconds,
        MHD_OPTION_URI_LOG_CALLBACK, &WebServerCallbacks::uriLog, this, MHD_OPTION_UNESCAPE_CALLBACK,
        &WebServerCallbacks::identityUnescape, this, MHD_OPTION_NOTIFY_COMPLETED, &WebServerCallbacks::completed,
        this, MHD_OPTION_END);
    if (!daemon_)
        return "cannot listen on " + (bind.empty() ? std::string("*") : bind) + ":" + std::to_string(port);
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : port;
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
            request->state = Request::State::Answered;
            request->reply = unavailable();
            request->countedInFlight = true;
            ++answeredInFlight_;
            MHD_resume_connection(request->connection);
        }
        waiting_.clear();
        // The polling thread sends them; the daemon goes when they are out, or after 1 s.
        wake_.wait_for(lock, std::chrono::seconds(1), [this] { return answeredInFlight_ <= 0; });
    }
    wake_.notify_all();
    if (watchdog_.joinable())
        watchdog_.join();
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    port_ = 0;
}

int WebServer::onAccess(MHD_Connection* connection, const char* method, const char*, size_t* uploadDataSize,
                        const std::shared_ptr<Request>& request)
{
    if (request->state == Request::State::Answered)
        return send(connection, request->reply) == MHD_YES;
    if (request->state != Request::State::Reading)
        return 1;
    if (!request->headSeen) {
        // The first call brings the head only; the body's calls and a last empty one follow.
        request->headSeen = true;
        if (const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
            length && std::strtoull(length, nullptr, 10) > kMaxBody)
            return refuseBody(connection, *request);
        return 1;
    }
    if (*uploadDataSize > 0) {
        request->bodyBytes += *uploadDataSize;
        *uploadDataSize = 0;
        if (request->bodyBytes > kMaxBody)
            return refuseBody(connection, *request);
        return 1;
    }
    request->method = method ? method : "";
    request->peer = peerOf(connection);
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            request->state = Request::State::Done;
            return send(connection, unavailable()) == MHD_YES;
        }
        request->state = Request::State::Waiting;
        request->deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
        waiting_.push_back(request);
        MHD_suspend_connection(connection);
    }
    QMetaObject::invokeMethod(
        mainThread_.get(),
        [this, request] {
            {
                std::lock_guard lock(mutex_);
                if (request->state != Request::State::Waiting)
                    return;
            }
            WebReply reply = handler_ ? handler_(request->method, request->rawTarget, request->peer, std::time(nullptr))
                                      : unavailable();
            finish(request, std::move(reply));
        },
        Qt::QueuedConnection);
    return 1;
}

bool WebServer::finish(const std::shared_ptr<Request>& request, WebReply reply)
{
    std::lock_guard lock(mutex_);
    if (request->state != Request::State::Waiting)
        return false;
    request->state = Request::State::Answered;
    request->reply = std::move(reply);
    std::erase(waiting_, request);
    MHD_resume_connection(request->connection);
    return true;
}

void WebServer::watch()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(200));
        const auto now = std::chrono::steady_clock::now();
        for (const auto& request : std::vector(waiting_)) {
            if (request->deadline > now)
                continue;
            request->state = Request::State::Answered;
            request->reply = unavailable();
            std::erase(waiting_, request);
            MHD_resume_connection(request->connection);
        }
    }
}

} // namespace brillor
