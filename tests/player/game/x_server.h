// A real X server for tests that drive programs with xdotool.
#pragma once

#include "program_runner.h"

#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace player::game::testing {

// A real X server for the pointer and the keyboard, on a display number that
// the server picks itself and writes to a pipe once it accepts clients.
class XServer {
  public:
    XServer() {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        server_ = std::make_unique<RunningProgram>(
            "/usr/bin/Xvfb",
            std::vector<std::string>{"-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp"},
            "/", std::vector<std::pair<std::string, std::string>>{});
        ::close(pipeEnds[1]);
        std::string number;
        pollfd ready{pipeEnds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, 10000) == 1 && ::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        ::close(pipeEnds[0]);
        if (c == '\n' && !number.empty())
            name_ = ":" + number;
        else
            server_.reset();
    }
    bool ready() const { return !name_.empty(); }
    const std::string& display() const { return name_; }
    std::optional<std::string> xdotool(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"env", "DISPLAY=" + name_, "xdotool"});
        return outputOf(arguments);
    }

  private:
    std::string name_;
    std::unique_ptr<RunningProgram> server_;
};

} // namespace player::game::testing
