#pragma once
// What the staff dialogs (dependant, company, subordinate, the employments list) reach of the
// staff screen that opened them, without its class: the screen their Entidade names ("Funcionario"
// the employee screen F_Entidade2_Funcionario, "Terceiro" the third party screen
// F_Entidade2_Terceiro) and the lists it reopens on the row a dialog stored; and the openers' step
// that shows a dialog.

#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;
class TQuery;

namespace tavro::entities::funcionario {

// The lists a staff screen reopens for the dialogs, each on the row of the key given, else on its
// last row.
class TTelaPessoal {
public:
    virtual ~TTelaPessoal() = default;
    virtual void AtualizaGridEmpresa(int seq) = 0;
    virtual void AtualizaGridDependente(int id) = 0;
};

// The open screen of a name: its unit's global, nullptr while none is open.
using TTelaAberta = std::function<TTelaPessoal*()>;

// Names a staff screen for the dialogs (one static object in the screen's unit). A later
// registration of the same name stands in for the earlier one while it lives.
class TRegistroTelaPessoal {
public:
    TRegistroTelaPessoal(const QString& entidade, TTelaAberta tela);
    ~TRegistroTelaPessoal();
    TRegistroTelaPessoal(const TRegistroTelaPessoal&) = delete;
    TRegistroTelaPessoal& operator=(const TRegistroTelaPessoal&) = delete;

private:
    QString m_entidade;
};

// The screen entidade names; raises when the name is none of the registered ones or its screen
// is not open.
TTelaPessoal& TelaPessoal(const QString& entidade);

// The refresh of the employee screen's subordinates (AtualizaGridSubordinados); raises when no
// employee screen is open.
void AtualizaSubordinados(int seq);

// The openers' step: the dialog created with dono as owner, prepared, shown modally and released
// (also when it raises). entidade: "Funcionario" or "Terceiro", the screen the dialog refreshes.
// A new dependant (dependente < 0) or the given one of the staff row funcionario.
void AbreDependente(QWidget* dono, const QString& entidade, int funcionario, int dependente = -1);
// A new company the staff row's user may work in.
void AbreEmpresa(QWidget* dono, const QString& entidade, int funcionario);
// A new subordinate of the employee row (the employee screen only).
void AbreSubordinado(QWidget* dono, int funcionario);
// The employee screen with dono as owner, opened on the detail screen's entity row of the
// registration number codigoRe and company codigoEmpresa, in edit when edita; released after its
// modal show, also when it raises.
void AbreFuncionario(QWidget* dono, double codigoRe, double codigoEmpresa, bool edita);

// The staff lists' delete: asks "Deseja excluir esta linha (<texto of the current row>)?" (caption
// "Mensagem"); on Yes runs exclusao with the current row's chaves (inside an open transaction in a
// savepoint of its own, so a refusal undoes only the delete); after a Yes reabre runs, also when
// the delete fails. Nothing when lista has no current row.
void ExcluiLinha(TQuery* lista, TQuery* exclusao, const char* texto, std::initializer_list<const char*> chaves,
                 const std::function<void()>& reabre);

}  // namespace tavro::entities::funcionario
