#pragma once
// The program run without a web server: nothing starts, so it reports port 0 and no
// address.

#include "engine/show/PreferencesServices.h"

namespace brillor {

class NoWebServer : public WebServerService {
public:
    void StartServer(int32_t&) override {}
    void StopServer() override {}
    int32_t getPort() override { return 0; }
    std::string getIP() override { return {}; }
};

} // namespace brillor
