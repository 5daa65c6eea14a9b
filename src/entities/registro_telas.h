#pragma once
// The screen registry: screens that open other screens by class find them here, so that a role
// screen of a later unit plugs in without touching its opener. Each unit registers its screens when
// the library loads.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tavro::ui {
class TForm;
}

namespace tavro::entities {

// Creates the screen (its creation handler run) with the given owner (nullptr: the application).
using TFabricaTela = std::function<tavro::ui::TForm*(QWidget* owner)>;

// Registers (or replaces) the factory of a screen class.
void RegistraTela(const QString& classe, TFabricaTela fabrica);
// Removes a registration (a test's screen); nothing when the class is not registered.
void RemoveTela(const QString& classe);
bool TelaRegistrada(const QString& classe);
// Every registered class, in alphabetical order.
QStringList TelasRegistradas();
// The registered factory of a class (empty when none), e.g. to restore it after a replacement.
TFabricaTela FabricaTela(const QString& classe);
// Creates a screen of the class; raises "A tela <classe> não está disponível." when no unit
// registered it.
tavro::ui::TForm* CriaTela(const QString& classe, QWidget* owner);

// Registers a screen class at library load: static TRegistroTela inscricao("TF_X", ...);
struct TRegistroTela {
    TRegistroTela(const QString& classe, TFabricaTela fabrica) { RegistraTela(classe, std::move(fabrica)); }
};

}  // namespace tavro::entities
