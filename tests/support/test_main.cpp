// Shared main of the test programs: an offscreen QApplication, then GoogleTest.

#include "platform/ui/scripted_dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // An unexpected prompt fails the running test with its text.
    tavro::ui::ScriptedDialogs::SetReporter([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    return RUN_ALL_TESTS();
}
