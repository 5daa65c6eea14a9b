#pragma once
// The opens of a file, by any process, from the object's making on (inotify on its folder, so a file
// made or replaced by rename after the watch began is counted too). Header only: the plug-in's loader,
// which links none of the project's code, counts with it as the tests do.

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace tavro::test {

class Opens {
public:
    explicit Opens(const QString& path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(QFile::encodeName(QFileInfo(path).fileName()))
    {
        m_watching =
            m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), IN_OPEN) >= 0;
    }
    ~Opens()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Opens(const Opens&) = delete;
    Opens& operator=(const Opens&) = delete;

    // How many times it was opened until now; -1 when its folder could not be watched.
    int count()
    {
        if (!m_watching)
            return -1;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && std::strcmp(event->name, m_name.constData()) == 0)
                    ++m_count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    int m_fd;
    QByteArray m_name;
    bool m_watching = false;
    int m_count = 0;
};

}  // namespace tavro::test
