#pragma once
// The opens of a file, by any process, from the object's making on (inotify).

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace tavro::test {

class Opens {
public:
    explicit Opens(const QString& path) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN), 0) << path.toStdString();
    }
    ~Opens() { ::close(m_fd); }
    Opens(const Opens&) = delete;
    Opens& operator=(const Opens&) = delete;

    // How many times it was opened until now.
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0)
            for (ssize_t at = 0; at < n;
                 at += ssize_t(sizeof(inotify_event) + reinterpret_cast<inotify_event*>(buffer + at)->len))
                ++m_count;
        return m_count;
    }

private:
    int m_fd;
    int m_count = 0;
};

}  // namespace tavro::test
