// The customer's dependants, edited in the dependant dialog made with the screen.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// All three button handlers pass this one name to OperaDialogo together with F_Dependente, so
// adding, changing and deleting share the same dialog.
const QString kDialogoDependente = QStringLiteral("TF_Entidade2_Cliente_Dependente");

}  // namespace

// Picks the text colour by precedence: selection first, then the inactive flag. An invalid QColor
// means "no opinion", and the caller tests for it with isValid(). For example, an inactive row
// (inativo 1) is white while selected in a focused grid, and turns red once the grid loses focus.
QColor TF_Entidade2_Cliente::CorDependente(bool selecionada, bool gradeFocada, bool marcada, double inativo)
{
    // Selection counts only while the grid has focus, whereas marcada gives white on its own.
    if ((selecionada && gradeFocada) || marcada)
        return Qt::white;
    if (inativo == 1)
        return Qt::red;
    return {};
}

// The data set comes first because the grid is bound to Dependentes.Fonte, and the buttons come
// last because their captions and click handlers need them to exist.
void TF_Entidade2_Cliente::criaDependentes(QWidget* aba)
{
    // SEXO_DEPENDENTE and PARENTESCO are texts worked out by the SELECT for the grid; the INSERT
    // and UPDATE write only the codes behind them. Neither CASE has an ELSE, so an unlisted code
    // gives a null text. A new code therefore needs a branch here before the grid can display it.
    // The UPDATE also sets the key column, which is why rows are found by the :OLD_ value.
    entities::CriaDadosLista(
        this, Dependentes,
        {"Q_Dependentes",
         QStringLiteral(
             "SELECT /*PRG#4358*/ D.SEQUENCIAL_DEPENDENTES, D.CODIGO_CLIENTE, D.NOME, D.DATA_NASCIMENTO, D.GRAU_PARENTESCO, D.SEXO,\n"
             "       CASE D.SEXO WHEN 'M' THEN 'Masculino' WHEN 'F' THEN 'Feminino' END \"SEXO_DEPENDENTE\",\n"
             "       CASE D.GRAU_PARENTESCO WHEN 1 THEN 'Filho(a)' WHEN 2 THEN 'Pais' WHEN 3 THEN 'Irmão(a)' WHEN 4 THEN 'Avós'\n"
             "            WHEN 5 THEN 'Neto(a)' WHEN 6 THEN 'Sobrinho(a)' WHEN 7 THEN 'Conjuge' WHEN 8 THEN 'Outros' END \"PARENTESCO\",\n"
             "       D.RG, D.CPF, D.INATIVO\n"
             "  FROM tavro_fin.dependentes D\n"
             " WHERE D.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
         "CODIGO_CLIENTE", "Upd_Dependentes",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO tavro_fin.dependentes (SEQUENCIAL_DEPENDENTES, NOME, CODIGO_CLIENTE, DATA_NASCIMENTO, SEXO,\n"
             "       GRAU_PARENTESCO, RG, CPF, INATIVO)\n"
             "VALUES (:SEQUENCIAL_DEPENDENTES, :NOME, :CODIGO_CLIENTE, pg_catalog.date(:DATA_NASCIMENTO), :SEXO, :GRAU_PARENTESCO, :RG,\n"
             "        :CPF, :INATIVO)"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ tavro_fin.dependentes SET SEQUENCIAL_DEPENDENTES = :SEQUENCIAL_DEPENDENTES, NOME = :NOME,\n"
             "       CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA_NASCIMENTO = pg_catalog.date(:DATA_NASCIMENTO), SEXO = :SEXO,\n"
             "       GRAU_PARENTESCO = :GRAU_PARENTESCO, RG = :RG, CPF = :CPF, INATIVO = :INATIVO\n"
             " WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM tavro_fin.dependentes WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES"),
         "DS_Dependentes"});
    // Hooked up before any button can start an insert, so each new row gets its key and defaults.
    Dependentes.Query->AfterInsert = [this](TDataSet* d) { Q_DependentesAfterInsert(d); };

    auto* h = new QHBoxLayout(aba);
    Dependentes.Grade = entities::CriaGrade(aba, "DBGrid9", Dependentes.Fonte,
                                            {{"NOME", "Nome"},
                                             {"DATA_NASCIMENTO", "Data Nascimento"},
                                             {"SEXO_DEPENDENTE", "Sexo"},
                                             {"PARENTESCO", "Grau Parentesco"},
                                             {"CPF", "CPF"},
                                             {"RG", "RG"}},
                                            120);
    // INATIVO is not a grid column, but it is in the SELECT, so it can be read for the row being
    // drawn. Dropping it from the query would break the colouring. This grid has no marked rows to
    // report, hence the fixed false.
    Dependentes.Grade->OnCustomDrawCell = [](TDBGrid* grade, TCellDraw& cell) {
        const QColor cor =
            CorDependente(cell.Selected, grade->hasFocus(), false, cell.Value(QStringLiteral("INATIVO")).toDouble());
        if (cor.isValid())
            cell.TextColor = cor;
    };
    h->addWidget(Dependentes.Grade, 1);
    const char* const itens[3] = {"MenuItem9", "Modifica6", "Exclui7"};
    // This call has to precede the lines below, which use the Adiciona, Modifica and Exclui
    // pointers of the same list.
    entities::BotoesLista(Dependentes, aba,
                          {"b_adiciona_dependente", "b_modifica_dependente", "b_exclui_dependente", "PopupMenu9", itens});
    Dependentes.Adiciona->setText(QStringLiteral("Adiciona"));
    Dependentes.Modifica->setText(QStringLiteral("Modifica"));
    Dependentes.Exclui->setText(QStringLiteral("Exclui"));
    ui::on(Dependentes.Adiciona, &QToolButton::clicked, this, [this](bool) { b_adiciona_dependenteClick(Dependentes.Adiciona); });
    ui::on(Dependentes.Modifica, &QToolButton::clicked, this, [this](bool) { b_modifica_dependenteClick(Dependentes.Modifica); });
    ui::on(Dependentes.Exclui, &QToolButton::clicked, this, [this](bool) { b_exclui_dependenteClick(Dependentes.Exclui); });
}

// Prepares a fresh row before the user sees it. The defaults must be codes that the SELECT's CASE
// branches know: 'M' reads as Masculino and 1 as Filho(a).
void TF_Entidade2_Cliente::Q_DependentesAfterInsert(TDataSet*)
{
    Dependentes.Query->FieldByName(QStringLiteral("SEQUENCIAL_DEPENDENTES"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_DEPENDENTES")));
    // Ties the row to the customer on screen. The list is filtered by this column, so a row with
    // another code would not come back when the query is reopened.
    Dependentes.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Dependentes.Query->FieldByName(QStringLiteral("SEXO"))->SetAsString(QStringLiteral("M"));
    Dependentes.Query->FieldByName(QStringLiteral("GRAU_PARENTESCO"))->SetAsFloat(1);
    // Starts the dependant as active, since CorDependente treats 1 as inactive.
    Dependentes.Query->FieldByName(QStringLiteral("INATIVO"))->SetAsFloat(0);
}

void TF_Entidade2_Cliente::b_adiciona_dependenteClick(QObject*)
{
    if (Dependentes.Adiciona->isEnabled())
        entities::OperaDialogo(F_Dependente, kDialogoDependente, Dependentes.Query, TOperacaoLista::Novo);
}

void TF_Entidade2_Cliente::b_modifica_dependenteClick(QObject*)
{
    // Changing needs a current row, so a closed or empty query makes the click do nothing.
    if (Dependentes.Modifica->isEnabled() && Dependentes.Query->Active() && !Dependentes.Query->IsEmpty())
        entities::OperaDialogo(F_Dependente, kDialogoDependente, Dependentes.Query, TOperacaoLista::Altera);
}

// Deletion also goes through the dependant dialog, with the operation telling it apart from adding
// and changing.
void TF_Entidade2_Cliente::b_exclui_dependenteClick(QObject*)
{
    if (Dependentes.Exclui->isEnabled())
        entities::OperaDialogo(F_Dependente, kDialogoDependente, Dependentes.Query, TOperacaoLista::Exclui);
}
