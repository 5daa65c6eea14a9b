#pragma once
// The ways a test leaves a detail screen: its "Sair" or the window's close, and the answer it gives
// the save question, "Sim" or "Não". Header only.

#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace tavro::test {

struct FechoDetalhe {
    const char* nome;
    bool sair;  // "Sair", else the window's close
    ui::Button resposta;
};
inline const FechoDetalhe kFechosDetalhe[] = {
    {"Sair, Sim", true, ui::Button::Yes},
    {"the window's close, Sim", false, ui::Button::Yes},
    {"Sair, Nao", true, ui::Button::No},
    {"the window's close, Nao", false, ui::Button::No},
};

// Closes the screen by its B_Sair or by the window's close.
inline void FechaDetalhe(ui::TForm& tela, bool sair)
{
    if (!sair) {
        tela.close();
        return;
    }
    auto* botao = tela.findChild<QToolButton*>(QStringLiteral("B_Sair"));
    ASSERT_NE(botao, nullptr) << tela.objectName().toStdString() << " has no B_Sair";
    botao->click();
}

}  // namespace tavro::test
