/*
 * Maps screen class names to factories in one shared table: registrations fill it, CriaTela looks
 * up and runs the factory.
 */
#include "entities/registro_telas.h"

#include "platform/core/exceptions.h"
#include "platform/ui/forms.h"

#include <QHash>

namespace tavro::entities {

namespace {
QHash<QString, TFabricaTela>& registro()
{
    // Built on first use, because TRegistroTela objects register during static initialisation,
    // whose order across units is undefined.
    static QHash<QString, TFabricaTela> telas;
    return telas;
}
}  // namespace

void RegistraTela(const QString& classe, TFabricaTela fabrica)
{
    registro().insert(classe, std::move(fabrica));
}

void RemoveTela(const QString& classe)
{
    registro().remove(classe);
}

bool TelaRegistrada(const QString& classe)
{
    return registro().contains(classe);
}

QStringList TelasRegistradas()
{
    QStringList classes = registro().keys();
    // QHash returns keys in arbitrary order.
    classes.sort();
    return classes;
}

TFabricaTela FabricaTela(const QString& classe)
{
    return registro().value(classe);
}

tavro::ui::TForm* CriaTela(const QString& classe, QWidget* owner)
{
    const auto it = registro().constFind(classe);
    // An empty factory is refused like a missing one; calling it would throw
    // std::bad_function_call.
    if (it == registro().constEnd() || !*it)
        throw Exception(QStringLiteral("A tela %1 não está disponível.").arg(classe));
    tavro::ui::TForm* tela = (*it)(owner);
    if (!tela)
        throw Exception(QStringLiteral("A tela %1 não está disponível.").arg(classe));
    return tela;
}

}  // namespace tavro::entities
