// The web remote over loopback with four keep-alive clients: GETDATA of a 10-page,
// 300-button model, and BUTTONCLICK, whose press flips one button. Each is held against an
// operator's budget: 50 requests a second may take kWebCoreShare of one core-second, so
// `ratio` = 50 x the time of one request / (kWebCoreShare x 1 s), target at most 1 (the
// time of a request is the batch's wall time over its requests: the server answers them one
// after another on the main thread, so this is at least what one costs it). GETDATA is
// also set beside a static file of the same size from the same server: `vs_bare` = GETDATA
// time / static time.
#include "engine/remote/WebModel.h"
#include "engine/remote/WebRequest.h"
#include "io/remote/WebServer.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "OperatorBudgets.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace brillor {
namespace {

constexpr int kClients = 4;
constexpr int kRequestsPerClient = 250;
constexpr double kRequestsPerSecond = 50;

// Seconds for `requests` requests, against the web remote's share of one core-second.
double webRatio(double seconds, double requests)
{
    return seconds / requests * kRequestsPerSecond / bench::kWebCoreShare;
}

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_web_remote";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

struct Rig : WebButtonPresser {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "brillor-bench-web";
    WebModel model{*this};
    WebRequest request{root / "Web", [this](const std::string& path, const QueryParameters& q) {
                           return model.ProcessCGI(path, q);
                       }};
    WebServer server{[this](const WebRequestHead& head, const std::string&, std::time_t now) {
        return request.answer(head, now);
    }};
    Rig()
    {
        app();
        for (int p = 1; p <= 10; ++p) {
            WebPageInfo& page = model.AddPage(std::to_string(p));
            page.setName("Page " + std::to_string(p));
            for (int b = 1; b <= 30; ++b)
                page.AddButton(std::to_string(b)).setCaption("Sequence button " + std::to_string(p * 100 + b));
        }
        std::filesystem::create_directories(root / "Web");
        std::ofstream(root / "Web" / "static.htm", std::ios::binary) << std::string(model.EncodeModelJSON().size(), 'x');
        server.start(0, "127.0.0.1");
    }
    ~Rig() override { std::filesystem::remove_all(root); }
    // A press toggles the button, as a sequence button's start and stop do.
    std::string pressWebButton(const std::string& page, const std::string& button, const std::string&) override
    {
        if (WebButtonInfo* info = model.Pages(page)->Buttons(button))
            info->setIsOn(!info->IsOn());
        return {};
    }
};

int connectTo(int32_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return fd;
}

// One answer on a kept-alive connection: the head, then Content-Length bytes.
bool readAnswer(int fd, std::string& buffer)
{
    buffer.clear();
    char chunk[16384];
    for (;;) {
        const auto headEnd = buffer.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const auto at = buffer.find("Content-Length: ");
            const std::size_t length = at == std::string::npos ? 0 : std::stoul(buffer.substr(at + 16));
            if (buffer.size() >= headEnd + 4 + length)
                return true;
        }
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

// Seconds for kClients x kRequestsPerClient requests of the target; the main thread runs
// the server's handler meanwhile.
double runBatch(Rig& rig, const std::string& target)
{
    std::atomic<int> done{0};
    std::vector<std::thread> clients;
    const auto start = std::chrono::steady_clock::now();
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            const int fd = connectTo(rig.server.port());
            const std::string request = "GET " + target + " HTTP/1.1\r\nHost: b\r\n\r\n";
            std::string buffer;
            for (int i = 0; i < kRequestsPerClient; ++i) {
                ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
                if (!readAnswer(fd, buffer))
                    break;
            }
            ::close(fd);
            ++done;
        });
    while (done < kClients)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    for (auto& t : clients)
        t.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WebGetDataVersusStaticFile(benchmark::State& state)
{
    Rig rig;
    double getData = 0, staticFile = 0;
    for (auto _ : state) {
        staticFile += runBatch(rig, "/static.htm");
        getData += runBatch(rig, "/CGI/GETDATA.ASP");
    }
    const double requests = static_cast<double>(state.iterations()) * kClients * kRequestsPerClient;
    state.counters["static_rps"] = requests / staticFile;
    state.counters["getdata_rps"] = requests / getData;
    state.counters["vs_bare"] = getData / staticFile;
    state.counters["ratio"] = webRatio(getData, requests);
}
BENCHMARK(BM_WebGetDataVersusStaticFile)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WebButtonClick(benchmark::State& state)
{
    Rig rig;
    double seconds = 0;
    for (auto _ : state)
        seconds += runBatch(rig, "/CGI/BUTTONCLICK.ASP?PageID=3&ButtonID=7&ButtonAction=click");
    const double requests = static_cast<double>(state.iterations()) * kClients * kRequestsPerClient;
    state.counters["buttonclick_rps"] = requests / seconds;
    state.counters["ratio"] = webRatio(seconds, requests);
}
BENCHMARK(BM_WebButtonClick)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace brillor
