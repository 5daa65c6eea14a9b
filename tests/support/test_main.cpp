// Shared main of the test programs: an offscreen QApplication, then GoogleTest, the run bounded.

#include "platform/ui/scripted_dialogs.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>

namespace {

// A run of the program may take this many seconds (TAVRO_TEST_BOUND; 0: no bound), far below the
// time ctest gives an entry (TAVRO_TEST_TIMEOUT): a test that hangs ends the program here, which
// names it, and the output so far is kept.
constexpr int kLimitePadrao = 300;

std::mutex g_mutex;
std::string g_emCurso;  // the test running, empty between tests

class TesteEmCurso : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& t) override
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        g_emCurso = std::string(t.test_suite_name()) + "." + t.name();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const std::lock_guard<std::mutex> lock(g_mutex);
        g_emCurso.clear();
    }
};

void Vigia(int segundos)
{
    std::thread([segundos] {
        std::this_thread::sleep_for(std::chrono::seconds(segundos));
        std::string teste;
        {
            const std::lock_guard<std::mutex> lock(g_mutex);
            teste = g_emCurso.empty() ? std::string("between tests") : "in " + g_emCurso;
        }
        std::fflush(stdout);
        std::fprintf(stderr, "\nThe test program ran past its bound of %d s (TAVRO_TEST_BOUND), %s: aborted.\n", segundos,
                     teste.c_str());
        std::fflush(stderr);
        std::abort();
    }).detach();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // An unexpected prompt fails the running test with its text.
    tavro::ui::ScriptedDialogs::SetReporter([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new TesteEmCurso);
    bool lido = false;
    const int limite = qEnvironmentVariableIntValue("TAVRO_TEST_BOUND", &lido);
    if (!lido || limite > 0)
        Vigia(lido ? limite : kLimitePadrao);
    return RUN_ALL_TESTS();
}
