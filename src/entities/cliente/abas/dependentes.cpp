// The customer's dependants, edited in the dependant dialog made with the screen.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/componentes.h"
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

const QString kDialogoDependente = QStringLiteral("TF_Entidade2_Cliente_Dependente");

}  // namespace

QColor TF_Entidade2_Cliente::CorDependente(bool selecionada, bool gradeFocada, bool marcada, double inativo)
{
    if ((selecionada && gradeFocada) || marcada)
        return Qt::white;
    if (inativo == 1)
        return Qt::red;
    return {};
}

void TF_Entidade2_Cliente::criaDependentes(QWidget* aba)
{
    Q_Dependentes = entities::NovaQuery(this, "Q_Dependentes", QStringLiteral(
        "SELECT /*PRG#4358*/ D.SEQUENCIAL_DEPENDENTES, D.CODIGO_CLIENTE, D.NOME, D.DATA_NASCIMENTO, D.GRAU_PARENTESCO, D.SEXO,\n"
        "       CASE D.SEXO WHEN 'M' THEN 'Masculino' WHEN 'F' THEN 'Feminino' END \"SEXO_DEPENDENTE\",\n"
        "       CASE D.GRAU_PARENTESCO WHEN 1 THEN 'Filho(a)' WHEN 2 THEN 'Pais' WHEN 3 THEN 'Irmão(a)' WHEN 4 THEN 'Avós'\n"
        "            WHEN 5 THEN 'Neto(a)' WHEN 6 THEN 'Sobrinho(a)' WHEN 7 THEN 'Conjuge' WHEN 8 THEN 'Outros' END \"PARENTESCO\",\n"
        "       D.RG, D.CPF, D.INATIVO\n"
        "  FROM tavro_fin.dependentes D\n"
        " WHERE D.CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    Q_Dependentes->ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetDataType(ftFloat);
    Q_Dependentes->SetCachedUpdates(true);
    Upd_Dependentes = new TUpdateSQL(this);
    Upd_Dependentes->setObjectName(QStringLiteral("Upd_Dependentes"));
    Upd_Dependentes->InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG#4358*/ INTO tavro_fin.dependentes (SEQUENCIAL_DEPENDENTES, NOME, CODIGO_CLIENTE, DATA_NASCIMENTO, SEXO,\n"
        "       GRAU_PARENTESCO, RG, CPF, INATIVO)\n"
        "VALUES (:SEQUENCIAL_DEPENDENTES, :NOME, :CODIGO_CLIENTE, pg_catalog.date(:DATA_NASCIMENTO), :SEXO, :GRAU_PARENTESCO, :RG,\n"
        "        :CPF, :INATIVO)"));
    Upd_Dependentes->ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG#4358*/ tavro_fin.dependentes SET SEQUENCIAL_DEPENDENTES = :SEQUENCIAL_DEPENDENTES, NOME = :NOME,\n"
        "       CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA_NASCIMENTO = pg_catalog.date(:DATA_NASCIMENTO), SEXO = :SEXO,\n"
        "       GRAU_PARENTESCO = :GRAU_PARENTESCO, RG = :RG, CPF = :CPF, INATIVO = :INATIVO\n"
        " WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES"));
    Upd_Dependentes->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG#4358*/ FROM tavro_fin.dependentes WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES"));
    Q_Dependentes->SetUpdateObject(Upd_Dependentes);
    Q_Dependentes->AfterInsert = [this](TDataSet* d) { Q_DependentesAfterInsert(d); };
    DS_Dependentes = new TDataSource(this);
    DS_Dependentes->setObjectName(QStringLiteral("DS_Dependentes"));
    DS_Dependentes->SetDataSet(Q_Dependentes);

    auto* h = new QHBoxLayout(aba);
    DBGrid9 = new TDBGrid(aba);
    DBGrid9->setObjectName(QStringLiteral("DBGrid9"));
    DBGrid9->SetDataSource(DS_Dependentes);
    DBGrid9->SetReadOnly(true);
    const std::pair<const char*, const char*> colunas[] = {{"NOME", "Nome"}, {"DATA_NASCIMENTO", "Data Nascimento"},
                                                           {"SEXO_DEPENDENTE", "Sexo"}, {"PARENTESCO", "Grau Parentesco"},
                                                           {"CPF", "CPF"}, {"RG", "RG"}};
    for (const auto& [campo, titulo] : colunas)
        DBGrid9->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 120);
    DBGrid9->ColumnsChanged();
    DBGrid9->OnCustomDrawCell = [](TDBGrid* grade, TCellDraw& cell) {
        const QColor cor = CorDependente(cell.Selected, grade->hasFocus(), false,
                                         cell.Value(QStringLiteral("INATIVO")).toDouble());
        if (cor.isValid())
            cell.TextColor = cor;
    };
    h->addWidget(DBGrid9, 1);
    const char* const itens[3] = {"MenuItem9", "Modifica6", "Exclui7"};
    botoesLista(DBGrid9, aba, "PopupMenu9", b_adiciona_dependente, "b_adiciona_dependente", b_modifica_dependente,
                "b_modifica_dependente", b_exclui_dependente, "b_exclui_dependente", itens);
    b_adiciona_dependente->setText(QStringLiteral("Adiciona"));
    b_modifica_dependente->setText(QStringLiteral("Modifica"));
    b_exclui_dependente->setText(QStringLiteral("Exclui"));
    ui::on(b_adiciona_dependente, &QToolButton::clicked, this, [this](bool) { b_adiciona_dependenteClick(b_adiciona_dependente); });
    ui::on(b_modifica_dependente, &QToolButton::clicked, this, [this](bool) { b_modifica_dependenteClick(b_modifica_dependente); });
    ui::on(b_exclui_dependente, &QToolButton::clicked, this, [this](bool) { b_exclui_dependenteClick(b_exclui_dependente); });
}

void TF_Entidade2_Cliente::Q_DependentesAfterInsert(TDataSet*)
{
    Q_Dependentes->FieldByName(QStringLiteral("SEQUENCIAL_DEPENDENTES"))->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.SQ_DEPENDENTES")));
    Q_Dependentes->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Q_Dependentes->FieldByName(QStringLiteral("SEXO"))->SetAsString(QStringLiteral("M"));
    Q_Dependentes->FieldByName(QStringLiteral("GRAU_PARENTESCO"))->SetAsFloat(1);
    Q_Dependentes->FieldByName(QStringLiteral("INATIVO"))->SetAsFloat(0);
}

void TF_Entidade2_Cliente::b_adiciona_dependenteClick(QObject*)
{
    if (b_adiciona_dependente->isEnabled())
        OperaDialogo(F_Dependente, kDialogoDependente, Q_Dependentes, TOperacaoLista::Novo);
}

void TF_Entidade2_Cliente::b_modifica_dependenteClick(QObject*)
{
    if (b_modifica_dependente->isEnabled() && Q_Dependentes->Active() && !Q_Dependentes->IsEmpty())
        OperaDialogo(F_Dependente, kDialogoDependente, Q_Dependentes, TOperacaoLista::Altera);
}

void TF_Entidade2_Cliente::b_exclui_dependenteClick(QObject*)
{
    if (b_exclui_dependente->isEnabled())
        OperaDialogo(F_Dependente, kDialogoDependente, Q_Dependentes, TOperacaoLista::Exclui);
}
