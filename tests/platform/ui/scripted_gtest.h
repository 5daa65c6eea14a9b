#pragma once
// Makes a failure of the scripted dialog responder a test failure, with the prompt's text.

#include "platform/ui/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace tavro::test {

inline const bool kScriptReporterInstalled = [] {
    tavro::ui::ScriptedDialogs::SetReporter(
        [](const QString& failure) { ADD_FAILURE() << "dialogs: " << failure.toStdString(); });
    return true;
}();

}  // namespace tavro::test
