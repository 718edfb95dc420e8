#pragma once

// Tests that need another program: a body run in a child process (fork), and how it ended, said
// in words for a failure's message. POSIX only.
#include <functional>
#include <string>
#include <vector>

#include <csignal>
#include <cstring>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

struct ChildEnd {
    int waitStatus = 0;
    bool waited = false;

    bool exitedWith(int status) const {
        return waited && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == status;
    }
    bool endedBy(int signal) const {
        return waited && WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == signal;
    }
    bool signalled() const { return waited && WIFSIGNALED(waitStatus); }
    // "with status 3", "by Terminated"
    std::string said() const {
        if (!waited) {
            return "without being waited for";
        }
        return WIFSIGNALED(waitStatus) ? std::string("by ") + strsignal(WTERMSIG(waitStatus))
                                       : "with status " + std::to_string(WEXITSTATUS(waitStatus));
    }
};

// Starts `body` in a child process, which ends with what it returns (or by what ends it first).
inline pid_t startChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    return child;
}

inline ChildEnd waitForChild(pid_t child) {
    ChildEnd end;
    end.waited = child > 0 && waitpid(child, &end.waitStatus, 0) == child;
    return end;
}

// `body` in a child process, waited for.
inline ChildEnd runInChild(const std::function<int()>& body) {
    return waitForChild(startChild(body));
}

// `body` in children at once, each waited for, in the order started.
inline std::vector<ChildEnd> runInChildren(const std::vector<std::function<int()>>& bodies) {
    std::vector<pid_t> children;
    for (const auto& body : bodies) {
        children.push_back(startChild(body));
    }
    std::vector<ChildEnd> ends;
    for (const pid_t child : children) {
        ends.push_back(waitForChild(child));
    }
    return ends;
}

// `body` in a child process as an ordinary user (root may read and write everything); its exit
// status, 3 if there is no ordinary user to become, -1 if it did not exit.
inline int asOrdinaryUser(const std::function<int()>& body) {
    const auto end = runInChild([&] {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            return 3;
        }
        return body();
    });
    return end.waited && WIFEXITED(end.waitStatus) ? WEXITSTATUS(end.waitStatus) : -1;
}

} // namespace test
