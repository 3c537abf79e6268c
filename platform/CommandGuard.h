#pragma once

namespace plat {

// Marks a user command as running for as long as the guard lives. A long
// command yields and opens modal dialogs, and the event loops that run there
// can deliver a timer, a queued call or a close request that would start a
// second command inside the first. A guard made while another command runs
// is not entered: the command that made it must not run.
class CommandGuard {
public:
    CommandGuard() : m_entered(!s_running) { s_running = true; }
    ~CommandGuard()
    {
        if (m_entered)
            s_running = false;
    }
    CommandGuard(const CommandGuard&) = delete;
    CommandGuard& operator=(const CommandGuard&) = delete;

    // False when another command was already running.
    bool entered() const { return m_entered; }
    // True while some command runs.
    static bool running() { return s_running; }

private:
    bool m_entered;
    static inline bool s_running = false;
};

} // namespace plat
