/*
 * Connects the staff dialogs with the screens that open them, in both directions. Each screen
 * registers under its entity name with a function that returns it while it is open; a dialog that
 * has saved a row asks TelaPessoal for that screen and has it reload its list. The Abre functions
 * go the other way: they create a dialog by class name, prepare it through its invokable method
 * and tell it its entity. Deleting a row of a list, with its question and the reload afterwards,
 * is shared here too.
 */
#include "entities/funcionario/funcionario_aberto.h"

#include "entities/componentes.h"
#include "entities/funcionario/u_entidade2_funcionario.h"
#include "entities/kit/lista.h"
#include "entities/registro_telas.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <utility>
#include <vector>

using namespace tavro;

namespace tavro::entities::funcionario {

namespace {

// One registered screen. The address of the registration identifies the entry when it is removed;
// tela is called at each lookup and may return null.
struct TNomeTela {
    QString entidade;
    const TRegistroTelaPessoal* inscricao;
    TTelaAberta tela;
};

// The list is built at its first use, because registrations are static objects of several source
// files whose order of construction is not fixed. Being complete before the first registration is,
// it is also destroyed after it, so the destructors can still use it.
std::vector<TNomeTela>& telas()
{
    static std::vector<TNomeTela> lista;
    return lista;
}

// The function reads the global pointer at each call, so it reflects whether the screen is open at
// that moment.
const TRegistroTelaPessoal funcionario(QStringLiteral("Funcionario"), []() -> TTelaPessoal* { return F_Entidade2_Funcionario; });

// The staff dialog through the kit's opener, prepared by its method and told its opener's entity.
template <class Prepara> void AbrePessoal(QWidget* dono, const QString& classe, const QString& entidade, Prepara prepara)
{
    // When the preparation fails, false goes back to the opener and the entity is not set. An
    // empty entity is skipped, for a dialog without that property.
    AbreDialogo(classe, dono, [&](ui::TForm* dialogo) {
        if (!prepara(dialogo))
            return false;
        if (!entidade.isEmpty())
            dialogo->setProperty("Entidade", entidade);
        return true;
    });
}

}  // namespace

TRegistroTelaPessoal::TRegistroTelaPessoal(const QString& entidade, TTelaAberta tela) : m_entidade(entidade)
{
    telas().push_back({entidade, this, std::move(tela)});
}

// Removes only this registration's entry, by address, so another one under the same name stays. It
// returns right after erase, which invalidates the iterator.
TRegistroTelaPessoal::~TRegistroTelaPessoal()
{
    auto& lista = telas();
    for (auto it = lista.begin(); it != lista.end(); ++it)
        if (it->inscricao == this) {
            lista.erase(it);
            return;
        }
}

TTelaPessoal& TelaPessoal(const QString& entidade)
{
    const auto& lista = telas();
    // The search runs backwards, so the latest registration of a name wins. If its screen is
    // closed the call throws at once and does not fall back to an older one, so a returned
    // reference is always to an open screen.
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        if (it->entidade != entidade)
            continue;
        if (TTelaPessoal* tela = it->tela())
            return *tela;
        throw Exception(QStringLiteral("A tela de %1 que abriu este diálogo não está aberta.").arg(entidade));
    }
    throw Exception(QStringLiteral("A tela de \"%1\" não está disponível.").arg(entidade));
}

void AtualizaSubordinados(int seq)
{
    if (!F_Entidade2_Funcionario)
        throw Exception(QStringLiteral("A tela de Funcionario que abriu este diálogo não está aberta."));
    F_Entidade2_Funcionario->AtualizaGridSubordinados(seq);
}

// A negative dependente asks for a new row; 17, say, opens dependant 17 for editing. The calls go
// by name because the dialog classes are local to their files, and invokeMethod returns false if
// name or argument types do not match.
void AbreDependente(QWidget* dono, const QString& entidade, int funcionario, int dependente)
{
    AbrePessoal(dono, QStringLiteral("TF_Entidade2_Funcionario_Dependente"), entidade, [&](ui::TForm* d) {
        if (dependente < 0)
            return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, funcionario), Q_ARG(int, -1), Q_ARG(bool, true));
        return QMetaObject::invokeMethod(d, "PreparaDetalheAltera", Q_ARG(int, funcionario), Q_ARG(int, dependente),
                                         Q_ARG(int, -1), Q_ARG(bool, true));
    });
}

void AbreEmpresa(QWidget* dono, const QString& entidade, int funcionario)
{
    AbrePessoal(dono, QStringLiteral("TF_Entidade2_Funcionario_Empresa"), entidade, [&](ui::TForm* d) {
        return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, funcionario), Q_ARG(int, -1), Q_ARG(bool, true));
    });
}

// The entity is empty because this dialog always reports to the employee screen.
void AbreSubordinado(QWidget* dono, int funcionario)
{
    AbrePessoal(dono, QStringLiteral("TF_Entidade2_Funcionario_Subordinado"), QString(), [&](ui::TForm* d) {
        return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, funcionario), Q_ARG(bool, true));
    });
}

// The query is opened and put in edition before ShowModal, which returns only when the screen is
// closed. The cast relies on the class name creating exactly that type.
void AbreFuncionario(QWidget* dono, double codigoRe, double codigoEmpresa, bool edita)
{
    ui::TForm* f = CriaTela(QStringLiteral("TF_Entidade2_Funcionario"), dono);
    TLiberaTela libera{f};
    auto* tela = static_cast<TF_Entidade2_Funcionario*>(f);
    tela->AbreQuery(TF_Entidade2_Funcionario::EntidadeDetalhe("ID_ENTIDADE").toDouble(), codigoRe, codigoEmpresa);
    if (edita)
        tela->qryFuncionario->Edit();
    tela->ShowModal();
}

// Asks, deletes the current row of lista and reloads. Each name in chaves must be both a column of
// lista and a parameter of exclusao.
void ExcluiLinha(TQuery* lista, TQuery* exclusao, const char* texto, std::initializer_list<const char*> chaves,
                 const std::function<void()>& reabre)
{
    if (!lista->Active() || lista->IsEmpty())
        return;
    const QString nome = lista->FieldByName(QString::fromLatin1(texto))->AsString().trimmed();
    if (ui::MessageBox(QStringLiteral("Deseja excluir esta linha (%1)?").arg(nome), QStringLiteral("Mensagem"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::mrYes)
        return;
    try {
        for (const char* chave : chaves) {
            const QString nomeChave = QString::fromLatin1(chave);
            exclusao->ParamByName(nomeChave).SetAsFloat(lista->FieldByName(nomeChave)->AsFloat());
        }
        // Inside the detail screen's transaction a refused delete undoes only itself.
        TDatabase* db = exclusao->Database();
        if (db->InTransaction())
            db->RunInSavepoint([exclusao] { exclusao->ExecSQL(); });
        else
            exclusao->ExecSQL();
    } catch (...) {
        // The list is reloaded after a failed delete too, and the error then goes on to the
        // caller.
        reabre();
        throw;
    }
    // Outside the try, so an error in the reload itself does not start a second one.
    reabre();
}

}  // namespace tavro::entities::funcionario
