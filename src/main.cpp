/*
 * Copies the arguments, minus the program name, and has parseArgs fill Options. It prints and
 * exits with 0 on ExitOk, prints the error to stderr and exits with 2 on ExitError, and otherwise
 * returns runGame's status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "game/cli.hpp"
#include "game/frame.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    qh::Options opt;
    std::string msg;
    switch (qh::parseArgs(args, opt, msg)) {
        case qh::ParseResult::ExitOk: std::fputs(msg.c_str(), stdout); return 0;
        case qh::ParseResult::ExitError: std::fprintf(stderr, "%s\n", msg.c_str()); return 2;
        case qh::ParseResult::Run: break;
    }
    return qh::runGame(opt);
}
