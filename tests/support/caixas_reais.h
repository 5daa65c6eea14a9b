#pragma once
// The scripted responder whose message boxes are also windows: each box is shown over the active
// window, takes the activation, is closed once it has it and gives the activation back, as the box
// a person answers does (a screen's activation handler runs again); a box that never takes it
// fails the test. The answers are the script's. Header only.

#include "platform/ui/scripted_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace tavro::test {

class CaixasReais : public ui::ScriptedDialogs {
public:
    int message(const ui::MessageRequest& request) override
    {
        // An unexpected box ends the action here, before a window is shown.
        const int answer = ScriptedDialogs::message(request);
        QMessageBox box(QApplication::activeWindow());
        box.setText(request.text);
        // A box that never took the activation showed nothing of what this responder is for: it
        // fails the test, and is closed so that the test goes on.
        std::function<void(int)> fecha = [&](int tentativas) {
            if (!box.isActiveWindow()) {
                if (tentativas > 0) {
                    QTimer::singleShot(10, &box, [&fecha, tentativas] { fecha(tentativas - 1); });
                    return;
                }
                ADD_FAILURE() << "the box \"" << request.text.toStdString() << "\" never became the active window";
            }
            box.done(0);
        };
        QTimer::singleShot(0, &box, [&fecha] { fecha(50); });
        box.exec();
        return answer;
    }
};

}  // namespace tavro::test
