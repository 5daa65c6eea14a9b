// "Demissão": the shown row's dismissal, the entity's other finished employments with the view of
// one of them and the return, and the readmission of a dismissed employee as a new row.

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/core/exceptions.h"
#include "platform/ui/forms.h"

#include <QApplication>
#include <QBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Builds the list of finished employments, the return button and the dataset that writes a
// readmission. Nothing is opened here: AbreRegistroDemissoes fills the list and
// sbReadimitirFuncionarioClick opens the other dataset when needed.
void TF_Entidade2_Funcionario::criaDemissao(QWidget* pagina, QVBoxLayout* layout)
{
    // Every finished employment of the entity but the one shown; the zero date for a current one.
    Q_RegistroDemissoes = entities::NovaQuery(
        this, "Q_RegistroDemissoes",
        QStringLiteral("SELECT /*PRG #4375*/ F.CODIGO_RE, F.ID_ENTIDADE, F.DATA_ADMISSAO, F.DATA_DEMISSAO, F.CODIGO_EMPRESA\n"
                       "  FROM TAVRO_RH.FUNCIONARIO F\n"
                       " WHERE F.ID_ENTIDADE = :ID_ENTIDADE\n"
                       "   AND F.TIPO = 'PR'\n"
                       "   AND F.DATA_DEMISSAO IS NOT NULL\n"
                       "   AND F.DATA_DEMISSAO <> :DATA_DEMISSAO\n"
                       " ORDER BY F.DATA_DEMISSAO DESC"));
    // The types are declared once here; AbreRegistroDemissoes supplies the values before each
    // opening.
    Q_RegistroDemissoes->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);
    Q_RegistroDemissoes->ParamByName(QStringLiteral("DATA_DEMISSAO")).SetDataType(ftDateTime);
    // Each opening, whoever asks for it, also sets whether "Exibir Detalhes" can be used.
    Q_RegistroDemissoes->AfterOpen = [this](TDataSet* d) { Q_RegistroDemissoesAfterOpen(d); };
    dsRegistroDemissoes = new TDataSource(this);
    dsRegistroDemissoes->SetDataSet(Q_RegistroDemissoes);

    auto* barra = new QHBoxLayout;
    SpeedButton1 = entities::NovoBotao(pagina, "SpeedButton1", QStringLiteral("Exibir Detalhes"));
    sbReadimitirFuncionario = entities::NovoBotao(pagina, "sbReadimitirFuncionario", QStringLiteral("Readmitir Funcionário"));
    barra->addWidget(SpeedButton1);
    barra->addWidget(sbReadimitirFuncionario);
    barra->addStretch(1);
    layout->addLayout(barra);
    grdRegistroDemissoes = new TDBGrid(pagina);
    grdRegistroDemissoes->setObjectName(QStringLiteral("grdRegistroDemissoes"));
    grdRegistroDemissoes->AddColumn(QStringLiteral("CODIGO_RE"), QStringLiteral("Número Registro"), 110);
    grdRegistroDemissoes->AddColumn(QStringLiteral("DATA_ADMISSAO"), QStringLiteral("Data Admissão"), 110);
    grdRegistroDemissoes->AddColumn(QStringLiteral("DATA_DEMISSAO"), QStringLiteral("Data Demissão"), 110);
    grdRegistroDemissoes->SetReadOnly(true);
    grdRegistroDemissoes->SetDataSource(dsRegistroDemissoes);
    layout->addWidget(grdRegistroDemissoes, 1);

    // The button belongs to the form and goes to the top bar, not to this page, so it can be
    // reached from the other tabs. Its visibility is also the form's only mark that another
    // employment is being viewed: Retornando reads it.
    B_Retornar = entities::NovoBotao(this, "B_Retornar", QStringLiteral("&Retornar ao funcionário principal"));
    B_Retornar->setVisible(false);
    // Without a ToolBar1, or with one that has no layout, the button still exists and keeps its
    // state but is not placed in a bar.
    if (auto* barraTopo = ToolBar1 ? ToolBar1->layout() : nullptr)
        barraTopo->addWidget(B_Retornar);

    // The readmission's row: the new employee code, its company and number, written by its insert.
    Q_Readimitir_funcionario = entities::NovaQuery(
        this, "Q_Readimitir_funcionario",
        QStringLiteral(
            "SELECT /*PRG #4375*/ CAST(:ID_ENTIDADE AS NUMERIC) ID_ENTIDADE, CAST(:CODIGO_FUNCIONARIO AS NUMERIC) CODIGO_FUNCIONARIO,\n"
            "       CAST(:CODIGO_EMPRESA AS NUMERIC) CODIGO_EMPRESA, CAST(:CODIGO_RE AS NUMERIC) CODIGO_RE,\n"
            "       CAST(:SEXO AS VARCHAR) SEXO, CAST(:NOME AS VARCHAR) NOME"));
    // The SELECT has no FROM: it reads no table and serves to give the dataset six typed columns.
    // The names here must match its parameters, and the columns must match the parameters of the
    // INSERT below.
    for (const char* p : {"ID_ENTIDADE", "CODIGO_FUNCIONARIO", "CODIGO_EMPRESA", "CODIGO_RE"})
        Q_Readimitir_funcionario->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);
    for (const char* p : {"SEXO", "NOME"})
        Q_Readimitir_funcionario->ParamByName(QString::fromLatin1(p)).SetDataType(ftString);
    // With cached updates Post keeps the new row in memory. The database is reached at
    // ApplyUpdates, through the INSERT of UpdateSQL1, and until then CancelUpdates can drop the
    // row.
    Q_Readimitir_funcionario->SetCachedUpdates(true);
    UpdateSQL1 = new TUpdateSQL(this);
    UpdateSQL1->setObjectName(QStringLiteral("UpdateSQL1"));
    // TIPO is a fixed 'PR' and not a field. Q_RegistroDemissoes filters on the same value, so a
    // readmission appears in that list once it is finished in its turn.
    UpdateSQL1->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO tavro_rh.funcionario (ID_ENTIDADE, CODIGO_FUNCIONARIO, CODIGO_EMPRESA, CODIGO_RE, SEXO, NOME, TIPO)\n"
        "VALUES (:ID_ENTIDADE, :CODIGO_FUNCIONARIO, :CODIGO_EMPRESA, :CODIGO_RE, :SEXO, :NOME, 'PR')"));
    Q_Readimitir_funcionario->SetUpdateObject(UpdateSQL1);
    // The row is filled in this event, so sbReadimitirFuncionarioClick only has to call Insert and
    // Post.
    Q_Readimitir_funcionario->BeforePost = [this](TDataSet* d) { Q_Readimitir_funcionarioBeforePost(d); };

    ui::on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
    ui::on(B_Retornar, &QToolButton::clicked, this, [this](bool) { B_RetornarClick(B_Retornar); });
    ui::on(sbReadimitirFuncionario, &QToolButton::clicked, this,
           [this](bool) { sbReadimitirFuncionarioClick(sbReadimitirFuncionario); });
}

// Tests isHidden and not isVisible, because isVisible is also false while a parent such as the
// form is not on screen. A button that has not been created yet counts as not returning.
bool TF_Entidade2_Funcionario::Retornando() const
{
    return B_Retornar && !B_Retornar->isHidden();
}

// Closes the list first, so with no employee open it stays closed and shows no rows of the one
// before. The row on display is left out by its dismissal date, and the list is ordered with the
// latest dismissal first.
void TF_Entidade2_Funcionario::AbreRegistroDemissoes()
{
    Q_RegistroDemissoes->Close();
    if (!qryFuncionario->Active())
        return;
    TField* demissao = qryFuncionario->FieldByName(QStringLiteral("DATA_DEMISSAO"));
    // With no employee row the entity comes from the detail form, so the list can be filled even
    // before a row exists.
    Q_RegistroDemissoes->ParamByName(QStringLiteral("ID_ENTIDADE"))
        .SetAsFloat(qryFuncionario->IsEmpty() ? EntidadeDetalhe("ID_ENTIDADE").toDouble()
                                              : qryFuncionario->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    // A null here would make the SQL comparison with <> unknown for each row and leave the list
    // empty. The zero date 1899-12-30 takes its place for a current employment: it differs from
    // real dismissal dates, so all of them are listed.
    Q_RegistroDemissoes->ParamByName(QStringLiteral("DATA_DEMISSAO"))
        .SetAsDateTime(demissao->IsNull() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : demissao->AsDateTime());
    Q_RegistroDemissoes->Open();
}

void TF_Entidade2_Funcionario::Q_RegistroDemissoesAfterOpen(TDataSet*)
{
    SpeedButton1->setEnabled(!Q_RegistroDemissoes->IsEmpty());
}

// Replaces the shown row by the employment chosen in the list and offers the way back. Pending
// edits are stored first, and a failed store leaves everything as it was.
void TF_Entidade2_Funcionario::SpeedButton1Click(QObject*)
{
    if (Q_RegistroDemissoes->IsEmpty())
        return;
    if (EmEdicao() && !GravaDados())
        return;
    // The three key values are copied before AbreQuery, while the list is still on the chosen row.
    // The calls that follow change the employee on display, and the list depends on that employee.
    const double id = Q_RegistroDemissoes->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    const double re = Q_RegistroDemissoes->FieldByName(QStringLiteral("CODIGO_RE"))->AsFloat();
    const double empresa = Q_RegistroDemissoes->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    AbreQuery(id, re, empresa);
    AtualizaParametros();
    AtualizaComponente(false);
    // Set after AtualizaComponente(false), so that the return and exit buttons end up enabled
    // whatever state that call leaves them in.
    B_Retornar->setEnabled(true);
    B_Retornar->setVisible(true);
    B_Sair->setEnabled(true);
}

// Goes back to the employment that the list form is on. The company is taken from that form's
// current row and stays 0 when no such form is visible or its table is closed or empty.
void TF_Entidade2_Funcionario::B_RetornarClick(QObject*)
{
    double empresa = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* lista = qobject_cast<TForm*>(w);
        // This form itself is skipped. The form is found by its object name and must be visible,
        // so a hidden one left in memory does not decide the company. The loop does not stop at a
        // match: with two of them the later one counts.
        if (!lista || lista == this || lista->objectName() != QLatin1String("F_Entidade2_Detalhe_Funcionario_Empresa") ||
            !lista->isVisible())
            continue;
        auto* main = lista->findChild<TQuery*>(QStringLiteral("MainTable"));
        if (main && main->Active() && !main->IsEmpty())
            empresa = main->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    }
    // The register number is 0, as in the readmission, so no particular employment is asked for;
    // SpeedButton1Click passes the real number instead.
    AbreQuery(EntidadeDetalhe("ID_ENTIDADE").toDouble(), 0, empresa);
    AtualizaParametros();
    // Hidden before RegraAtividade runs, so Retornando already answers false there.
    B_Retornar->setVisible(false);
    RegraAtividade(entities::EntidadeAtiva(), false);
}

// Creates a new employment row for the same person and company, leaving the dismissed one as it
// is, then opens the result. It does nothing unless the shown row is dismissed. After a failed
// insert that was reported to the user, the reopen at the end still runs.
void TF_Entidade2_Funcionario::sbReadimitirFuncionarioClick(QObject*)
{
    if (!Demitido())
        return;
    // Read before the try block, as the final AbreQuery needs both values and replaces the row
    // they come from.
    const double id = qryFuncionario->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    const double empresa = qryFuncionario->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
    // Must be set before Post, because the BeforePost handler takes the new employee code and the
    // register number from this member.
    m_codigoReadmissao = GetSequencia(QStringLiteral("TAVRO_VEN.SQ_ENTIDADE"));
    try {
        Q_Readimitir_funcionario->Close();
        Q_Readimitir_funcionario->Open();
        // Insert opens an empty row, Post fills it through BeforePost, ApplyUpdates sends the
        // INSERT and CommitUpdates clears the cache. Skipping ApplyUpdates would leave the
        // employment in memory only.
        Q_Readimitir_funcionario->Insert();
        Q_Readimitir_funcionario->Post();
        Q_Readimitir_funcionario->ApplyUpdates();
        Q_Readimitir_funcionario->CommitUpdates();
        dbeEmpresa->setEnabled(true);
        sbPesquisaEmpresa->setEnabled(true);
        CorDeFundo(dbeEmpresa, true);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Open may be the very call that failed, and in that case there is no cached row to drop.
        if (Q_Readimitir_funcionario->Active())
            Q_Readimitir_funcionario->CancelUpdates();
        dbeEmpresa->setEnabled(false);
        sbPesquisaEmpresa->setEnabled(false);
        CorDeFundo(dbeEmpresa, false);
        // A lost connection is passed on, since the reopen below would need the database too.
        // Other errors are shown and the method goes on.
        if (ConexaoPerdida(e))
            throw;
        MessageDlg(QStringLiteral("Não foi possível readimitir o funcionário!"), MsgKind::Error, kOK);
    }
    // The employment without a dismissal date comes first.
    AbreQuery(id, 0, empresa);
    AtualizaParametros();
    AtualizaComponente(true);
    // Both buttons are switched off after AtualizaComponente(true), so that call cannot leave them
    // on and a second click cannot start another readmission.
    sbReadimitirFuncionario->setEnabled(false);
    B_Grava->setEnabled(false);
}

// Fills the new row from qryFuncionario, which still shows the dismissed employment at this point.
// Person, company, sex and name are copied; the employee code and the register number are new.
// Neither dismissal nor admission date is carried over, so the INSERT leaves both columns out.
void TF_Entidade2_Funcionario::Q_Readimitir_funcionarioBeforePost(TDataSet* d)
{
    auto campo = [this](const char* nome) { return qryFuncionario->FieldByName(QString::fromLatin1(nome)); };
    const QVariant empresa = campo("CODIGO_EMPRESA")->Value();
    d->FieldByName(QStringLiteral("ID_ENTIDADE"))->SetValue(campo("ID_ENTIDADE")->Value());
    d->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    d->FieldByName(QStringLiteral("CODIGO_FUNCIONARIO"))->SetAsFloat(m_codigoReadmissao);
    // The number is worked out from the new code and the company, so the register number of the
    // finished employment is not reused by copying.
    d->FieldByName(QStringLiteral("CODIGO_RE"))->SetAsFloat(NumeroRe(m_codigoReadmissao, empresa));
    d->FieldByName(QStringLiteral("SEXO"))->SetValue(campo("SEXO")->Value());
    d->FieldByName(QStringLiteral("NOME"))->SetValue(campo("NOME")->Value());
}
