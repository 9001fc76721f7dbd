#pragma once
// The web remote's HTTP server on libmicrohttpd. One internal polling thread accepts and
// parses; every request (method, raw target, origin fields, peer) is suspended, handed to
// the main thread as a queued call and resumed with the handler's answer, so no thread
// waits on another. A request still unanswered after 5 s gets 503, and stop() answers
// every waiting request with 503 before the daemon goes.
//
// Bounds: 32 KiB of memory per connection (a larger head gets 431), 64 connections, 16 per
// address, a listen queue of 256 (clients that connect again at once as their places are
// taken back must not crowd a new one out of it: at 64 the library stops taking connections
// and a new one waits there in turn), 10 s idle timeout. The remote serves GET and HEAD only
// and reads no body: as soon as a head is in, another method gets 405 and a head that
// announces a body gets 413, and the body is never read. The thread polls with poll(), which
// reports a client's close even when it came with the client's last bytes, so a closed
// client frees its place at once. A request head has a deadline of its own (bytes trickled
// one at a time do not extend it), and so has what follows it up to the answer's last byte,
// the wait for the main thread not counted.
//
// Room for a new client: while every place is taken and a client waits in the listen queue,
// a connection that stalls gives way: one that has brought no whole head once it has been
// open for WebServerLimits::headGrace (time for a head sent with the connection to come in),
// so clients that open connections and send nothing, or a byte now and then, hold no place
// against a newcomer; or one whose answer its reader has not taken a piece of for
// WebServerLimits::standstill. A head that has begun to come is a client moving, as a phone
// on a slow link whose head comes in pieces: it has WebServerLimits::headInPieces to come
// whole, but only kHeadsInPiecesPerAddress such connections of one address at a time (the
// ones open longest) have it. A connection kept alive between requests whose answers were
// all taken gives way only once it has asked nothing for
// WebServerLimits::keptAliveStandstill, longer than the remote page's poll: a phone whose
// page is open keeps its connection however fast slow clients come and go. The place is
// taken from the address that holds the most: its connections give way first, and if it
// holds more than one place, that time for a head in pieces or a kept-alive page is not its
// own: its connections give way once they have stood still for
// WebServerLimits::crowdedGrace (a kept-alive one, whose client asks again when it comes
// back, for WebServerLimits::headGrace at least). So a flood from a few addresses, however its connections
// behave, lets a new client in as fast as its places can be taken back, while a phone,
// whose address holds fewer places than the flood's, keeps its own. Then one whose time is out gives way before
// one given time, one not kept alive before one kept alive, and the one that stood still
// longest first. A connection whose request waits for the main thread, or whose requests
// come whole and whose answers are being read, keeps its place: a press is never cut for a
// newcomer, and a pipelining client's next head, in as soon as its answer is out, keeps it
// busy.
//
// Kept-alive and pipelined requests: a connection is answered at most
// kRequestsPerConnection times, the last answer closing it, so clients asking again and
// again free their places in turn. The main thread answers in passes: one pass takes the
// requests that waited when it began, and stops early after kPassBudget, so the event loop
// (the output tick) runs between passes however fast pipelined requests come.

#include "engine/remote/WebServerPort.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace brillor {

struct WebServerLimits {
    // No byte for this long closes a connection.
    std::chrono::seconds idleTimeout{10};
    // From a connection's opening, or the end of its previous answer, to the end of its
    // next request head.
    std::chrono::milliseconds headDeadline{10000};
    // From the end of a request head to the end of its answer's sending, the time the main
    // thread takes to answer not counted: a body the client trickles in after its head, or
    // an answer it does not take, holds the place no longer.
    std::chrono::milliseconds bodyDeadline{10000};
    // How long a connection that has no whole head, and was answered nothing before, may
    // stand still before it gives way to a new client when every place is taken: a head sent
    // with the connection is in well before.
    std::chrono::milliseconds headGrace{250};
    // How long a connection whose first head has begun to come may take to bring it whole
    // before it gives way to a new client when every place is taken: a head that comes in
    // pieces over a second keeps its place.
    std::chrono::milliseconds headInPieces{1500};
    // How long a connection not busy with a request may stand still before it gives way when
    // every place is taken, whatever else it would be given, if its address holds more than
    // one place and as many as any other: a flood from a few addresses yields its places as
    // fast as clients come, while a phone's head in pieces or open page keeps its own.
    std::chrono::milliseconds crowdedGrace{50};
    // How long an answer its reader does not take may stand still before its connection
    // gives way to a new client when every place is taken.
    std::chrono::milliseconds standstill{2000};
    // How long a connection kept alive between requests, its answers all taken, may ask
    // nothing before it gives way: the remote's page asks every 3 s while it is open.
    std::chrono::milliseconds keptAliveStandstill{5000};
};

class WebServerMainThread;

class WebServer final : public WebServerPort {
public:
    static constexpr std::size_t kConnectionMemory = 32 * 1024;
    static constexpr unsigned kConnectionLimit = 64;
    static constexpr unsigned kPerAddressLimit = 16;
    // Connections of one address given time for a head in pieces: as many as a browser opens
    // to one server.
    static constexpr unsigned kHeadsInPiecesPerAddress = 6;
    static constexpr unsigned kListenBacklog = 256;
    static constexpr std::chrono::milliseconds kAnswerTimeout{5000};
    static constexpr unsigned kRequestsPerConnection = 100;
    static constexpr std::chrono::milliseconds kPassBudget{10};
    static constexpr const char* kProduct = "Brillor";

    // The handler runs on the thread that makes the server (its event loop must run).
    explicit WebServer(WebHandler handler, WebServerLimits limits = {});
    ~WebServer() override;

    // Port 0 takes a free port; bind is an IPv4 address, empty or 0.0.0.0 for all.
    std::string start(int32_t port, const std::string& bind) override;
    void stop() override;
    int32_t port() const override { return port_; }

    struct Request;

private:
    friend struct WebServerCallbacks;
    friend class WebServerMainThread;
    // One open connection, from the library's start notice to its close notice.
    struct Connection {
        MHD_Connection* connection = nullptr;
        int fd = -1;
        std::string peer; // the client's address
        // When its present stretch began: the wait for a request head, or (busy) what
        // follows the head, started again when the main thread's answer came.
        std::chrono::steady_clock::time_point since;
        // When it last moved: opened, a head came whole, the main thread answered, its reader
        // took a piece of the answer, or the answer was out.
        std::chrono::steady_clock::time_point moved;
        bool busy = false;    // a request's head is in and its answer not yet sent
        bool waiting = false; // its request waits for the main thread (bounded by kAnswerTimeout)
        bool closing = false; // shut down here; the library closes it on its next round
        unsigned answered = 0; // answers the main thread gave it
    };
    // An answer's body, handed to the library a piece at a time as the client takes it.
    struct Answer;

    int onAccess(MHD_Connection* connection, const char* url, const char* method, const char* uploadData,
                 size_t* uploadDataSize, const std::shared_ptr<Request>& request);
    void opened(MHD_Connection* connection);
    void closed(MHD_Connection* connection);
    // The connection's request head is in (busy) or its answer is out (waits for the next head).
    void setBusy(MHD_Connection* connection, bool busy);
    Connection* find(MHD_Connection* connection);
    void shutDown(Connection& c);
    // Queues the answer on the connection; its body goes out as the client takes it.
    int queue(MHD_Connection* connection, WebReply reply, bool lastOnConnection = false);
    // The library took a piece of the connection's answer to send.
    void answerMoved(MHD_Connection* connection);
    // Called with the mutex held: when every place is taken and a client waits for one, the
    // connection that has stood still longest of those that may gives way (see above).
    // Returns when the next one may give way, time_point::max() when none is to be timed.
    std::chrono::steady_clock::time_point makeRoom(std::chrono::steady_clock::time_point now);
    // Whether a client waits in the listen queue.
    bool newcomerWaits() const;
    // Resumes a waiting request with its answer; false when it was answered already.
    bool finish(const std::shared_ptr<Request>& request, WebReply reply);
    // Called with the mutex held: the waiting request takes the answer and its connection
    // goes on to send it.
    void resume(const std::shared_ptr<Request>& request, WebReply reply);
    void watch();
    // On the main thread: hands the requests that wait to the handler, in the order they
    // came, and resumes each with its answer; one pass, bounded as above.
    void answerWaiting();
    // Called with the mutex held: a pass is posted to the main thread unless one is.
    bool needPass();

    WebHandler handler_;
    WebServerLimits limits_;
    MHD_Daemon* daemon_ = nullptr;
    int32_t port_ = 0;
    int listenFd_ = -1; // the library's, under the mutex; polled only for whether a client waits
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<Request>> waiting_;
    std::vector<Connection> connections_;
    int answeredInFlight_ = 0; // answered by a timeout or the stop, not yet sent
    bool passPosted_ = false;  // a pass is posted and has not begun
    bool stopping_ = false;
    std::thread watchdog_;
    // The polling thread's calls to answerWaiting are posted to it; they die with it.
    std::unique_ptr<WebServerMainThread> mainThread_;
};

} // namespace brillor
