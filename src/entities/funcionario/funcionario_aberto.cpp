#include "entities/funcionario/funcionario_aberto.h"

#include "entities/entidade/componentes.h"
#include "entities/funcionario/u_entidade2_funcionario.h"
#include "entities/registro_telas.h"
#include "platform/core/exceptions.h"

#include <utility>
#include <vector>

using namespace tavro;

namespace tavro::entities::funcionario {

namespace {

struct TNomeTela {
    QString entidade;
    const TRegistroTelaPessoal* registro;
    TTelaAberta tela;
};

std::vector<TNomeTela>& telas()
{
    static std::vector<TNomeTela> lista;
    return lista;
}

const TRegistroTelaPessoal funcionario(QStringLiteral("Funcionario"), []() -> TTelaPessoal* { return F_Entidade2_Funcionario; });

// Creates the dialog, prepares it by its method, names its opener, shows it and releases it.
template <class Prepara>
void AbreDialogo(QWidget* dono, const QString& classe, const QString& entidade, Prepara prepara)
{
    ui::TForm* dialogo = CriaTela(classe, dono);
    TLiberaTela libera{dialogo};
    if (!prepara(dialogo))
        throw Exception(QStringLiteral("A tela %1 não está disponível.").arg(classe));
    if (!entidade.isEmpty())
        dialogo->setProperty("Entidade", entidade);
    dialogo->ShowModal();
}

}  // namespace

TRegistroTelaPessoal::TRegistroTelaPessoal(const QString& entidade, TTelaAberta tela) : m_entidade(entidade)
{
    telas().push_back({entidade, this, std::move(tela)});
}

TRegistroTelaPessoal::~TRegistroTelaPessoal()
{
    auto& lista = telas();
    for (auto it = lista.begin(); it != lista.end(); ++it)
        if (it->registro == this) {
            lista.erase(it);
            return;
        }
}

TTelaPessoal& TelaPessoal(const QString& entidade)
{
    const auto& lista = telas();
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

void AbreDependente(QWidget* dono, const QString& entidade, int funcionario, int dependente)
{
    AbreDialogo(dono, QStringLiteral("TF_Entidade2_Funcionario_Dependente"), entidade, [&](ui::TForm* d) {
        if (dependente < 0)
            return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, funcionario), Q_ARG(int, -1), Q_ARG(bool, true));
        return QMetaObject::invokeMethod(d, "PreparaDetalheAltera", Q_ARG(int, funcionario), Q_ARG(int, dependente), Q_ARG(int, -1),
                                         Q_ARG(bool, true));
    });
}

void AbreEmpresa(QWidget* dono, const QString& entidade, int funcionario)
{
    AbreDialogo(dono, QStringLiteral("TF_Entidade2_Funcionario_Empresa"), entidade, [&](ui::TForm* d) {
        return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, funcionario), Q_ARG(int, -1), Q_ARG(bool, true));
    });
}

void AbreSubordinado(QWidget* dono, int funcionario)
{
    AbreDialogo(dono, QStringLiteral("TF_Entidade2_Funcionario_Subordinado"), QString(), [&](ui::TForm* d) {
        return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, funcionario), Q_ARG(bool, true));
    });
}

}  // namespace tavro::entities::funcionario
