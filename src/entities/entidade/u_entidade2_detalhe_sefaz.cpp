// The taxpayer-registry fill (through the screen's TF_SEFAZ) and the active status of the
// entity after a login confirmation.

#include "entities/entidade/u_entidade2_detalhe.h"

#include "entities/cadastros/u_sefaz.h"
#include "entities/componentes.h"
#include "frame/u_login_confirmacao.h"
#include "frame/u_tavro.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

using namespace tavro;

namespace {

// Sets the statement's text before calling liga, because the callback finds the parameters by
// name. Errors are not caught here, so inside RunInSavepoint they reach the unit that has to undo
// both inserts.
void executa(const QString& sql, const std::function<void(TQuery&)>& liga)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    liga(q);
    q.ExecSQL();
}

}  // namespace

// Pesquisa does nothing. Cadastro overwrites the entity with the answer, Consulta records the
// lookup for the client, and the remaining mode asks before changing the identification and
// address. Results 0 and 1 let the work go on in the three active modes; 3 is accepted in Cadastro
// alone, with a warning about the CEP.
void TF_Entidade2_Detalhe::ConsultarDadosSefaz(const QString& CNPJ, const QString& UF, double codigoEmpresa, double codigoCliente,
                                               TTipoConsulta tipo)
{
    if (tipo == Pesquisa)
        return;
    TF_SEFAZ& sefaz = TelaSefaz();
    // A reference to the screen's own record, not a copy: x is bound before the lookup runs, and
    // the code below reads through it whatever the lookup leaves there.
    const TXMLCadastro& x = sefaz.XMLCadastro;
    // Worked out when called, after the lookup. The regime "Simples Nacional" gives 1 with
    // situation "1", but 0 with situation "0"; a regime without SIMPLES in it gives 0 whatever the
    // situation.
    auto simples = [&x] {
        return x.RegimeApuracao.toUpper().contains(QLatin1String("SIMPLES")) && x.SituacaoCadastro != QLatin1String("0") ? 1 : 0;
    };
    // Puts the row into edit at the first write and not before, so a lookup that fails its result
    // test leaves the row's state alone.
    auto define = [&](const char* coluna, const QVariant& v) {
        if (!EmEdicaoEntidade())
            qryEntidade->Edit();
        qryEntidade->FieldByName(QString::fromLatin1(coluna))->SetValue(v);
    };
    // The entity's columns and the answer's fields they take.
    const std::pair<const char*, QString TXMLCadastro::*> campos[] = {
        {"NOME", &TXMLCadastro::Nome},         {"FANTASIA", &TXMLCadastro::Fantasia}, {"RG_INSCRICAO", &TXMLCadastro::IE},
        {"ENDERECO", &TXMLCadastro::Endereco}, {"NUMERO", &TXMLCadastro::Numero},     {"BAIRRO", &TXMLCadastro::Bairro},
        {"CIDADE", &TXMLCadastro::Cidade},     {"CEP", &TXMLCadastro::CEP},           {"UF", &TXMLCadastro::UF}};
    if (tipo == Cadastro) {
        const int r = sefaz.ConsultaNovoCNPJ(codigoEmpresa, CNPJ);
        // A refused lookup unlocks the document number and the legal form for typing and leaves
        // before any column is written.
        if (r != 0 && r != 1 && r != 3) {
            dbeCPF_CNPJ->SetReadOnly(false);
            dbeCPF_CNPJ->setEnabled(true);
            dbrgFormaJuridica->setEnabled(true);
            return;
        }
        // Here an empty field of the answer also overwrites its column, unlike the partial lookup
        // at the end, which skips empty ones.
        for (const auto& [coluna, campo] : campos)
            define(coluna, x.*campo);
        define("CODIGO_CNAE", x.CNAE);
        define("SIMPLES_NACIONAL", simples());
        // The filled data belongs to this document number, so the number and the legal form are
        // locked once the answer is on the row.
        dbeCPF_CNPJ->SetReadOnly(true);
        dbrgFormaJuridica->setEnabled(false);
        // The row is already filled at this point, CEP included. The warning only sends the user
        // to the CEP box, and focus is tried only when that box is enabled.
        if (r == 3) {
            ui::MessageDlg(QStringLiteral("A consulta de dados no WebService retornou um CEP inválido! Será necessário "
                                          "corrigir essa informação."),
                           ui::MsgKind::Warning, ui::kOK);
            if (dbeCEP->isEnabled()) {
                dbeCEP->setFocus();
                dbeCEP->selectAll();
            }
        }
        return;
    }
    if (tipo == Consulta) {
        int r = 0;
        // An answer already held for this CNPJ is used without asking again, and r stays 0 so that
        // it passes the test below.
        if (x.CNPJ != CNPJ)
            r = sefaz.ConsultaCNPJ(codigoEmpresa, CNPJ, UF);
        if (r != 0 && r != 1)
            return;
        // The occurrence and the block history, one unit: a failure at either leaves neither.
        qryEntidade->Database()->RunInSavepoint([&] {
            executa(
                QStringLiteral("INSERT INTO TAVRO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, "
                               "TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO) "
                               "VALUES (nextval('TAVRO_FIN.SQ_OCORRENCIA_CLIENTE'), :CODIGO_CLIENTE, LOCALTIMESTAMP(0), 'Z', 0, "
                               ":HISTORICO, LOCALTIMESTAMP(0), upper(session_user), :NOME_ARQUIVO, :ARQUIVO)"),
                [&](TQuery& q) {
                    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
                    q.ParamByName(QStringLiteral("HISTORICO")).SetAsString(QStringLiteral("Consulta Automática Sefaz"));
                    // The name joins the CNPJ, the two-digit day and month and the four-digit year
                    // with no separators, so two lookups of one CNPJ on the same day carry the
                    // same name.
                    q.ParamByName(QStringLiteral("NOME_ARQUIVO"))
                        .SetAsString(CNPJ + GetDataServidor().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml"));
                    q.ParamByName(QStringLiteral("ARQUIVO")).SetAsMemo(x.XML);
                });
            // Any situation other than "1", an empty one included, adds the block entry. This
            // writes history only; the entity's ATIVA column is not touched here.
            if (x.SituacaoCadastro != QLatin1String("1"))
                executa(QStringLiteral(
                            "INSERT INTO TAVRO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, "
                            "CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO) VALUES (nextval('TAVRO_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE'), "
                            "LOCALTIMESTAMP(0), 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE, upper(session_user), 7)"),
                        [&](TQuery& q) { q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente); });
        });
        // The next verification asks again.
        sefaz.XMLCadastro.CNPJ.clear();
        return;
    }
    // ConsultaParcial
    const int r = sefaz.ConsultaCNPJ(codigoEmpresa, CNPJ, UF);
    // A refused lookup returns before the first define, leaving the entity as it was.
    if (r != 0 && r != 1)
        return;
    // These two columns are written before the question, so they stay on the row even if the user
    // answers no. SpeedButton1Click then judges the lookup by the CNAE box.
    define("CODIGO_CNAE", x.CNAE);
    define("SIMPLES_NACIONAL", simples());
    const std::pair<const char*, QString TXMLCadastro::*> rotulos[] = {
        {"Nome: ", &TXMLCadastro::Nome},     {"Fantasia: ", &TXMLCadastro::Fantasia},
        {"I.E.: ", &TXMLCadastro::IE},       {"Endereço: ", &TXMLCadastro::Endereco},
        {"Número: ", &TXMLCadastro::Numero}, {"Bairro: ", &TXMLCadastro::Bairro},
        {"Cidade: ", &TXMLCadastro::Cidade}, {"UF: ", &TXMLCadastro::UF},
        {"CEP: ", &TXMLCadastro::CEP}};
    QString texto;
    for (const auto& [rotulo, campo] : rotulos)
        if (!(x.*campo).isEmpty())
            texto += QLatin1Char('\r') + QString::fromUtf8(rotulo) + x.*campo;
    // Each line of texto comes from a field that was filled, so an empty texto means there is
    // nothing to offer and the question is not shown.
    if (texto.isEmpty() ||
        ui::MessageDlg(QStringLiteral("Atualizar Dados?") + texto, ui::MsgKind::Confirmation, ui::kYesNo) != ui::mrYes)
        return;
    // Columns for which the answer is empty keep what the user had typed.
    for (const auto& [coluna, campo] : campos)
        if (!(x.*campo).isEmpty())
            define(coluna, x.*campo);
}

void TF_Entidade2_Detalhe::SpeedButton1Click(QObject*)
{
    // Typing under way is posted first, then the row returns to edit, ready to receive the
    // lookup's values.
    if (EmEdicaoEntidade())
        qryEntidade->Post();
    qryEntidade->Edit();
    PnlSefaz->move(0, 276);
    PnlSefaz->raise();
    PnlSefaz->setVisible(true);
    // Ends the lookup on screen: the panel goes before the message appears, and an empty CNAE box
    // is taken as the sign that no data came.
    const auto fim = [this] {
        PnlSefaz->setVisible(false);
        if (dbeCNAE->Text().isEmpty())
            ui::MessageDlg(QStringLiteral("A consulta não retonou os dados, favor inserir manualmente!"),
                           ui::MsgKind::Information, ui::kOK);
    };
    try {
        // The client code is 0 because this mode does not use it; only Consulta binds it to its
        // inserts.
        ConsultarDadosSefaz(qryEntidade->FieldByName(QStringLiteral("CPF_CNPJ"))->AsString(),
                            qryEntidade->FieldByName(QStringLiteral("UF"))->AsString(), 1, 0, ConsultaParcial);
    } catch (const std::exception& e) {
        // A lost connection is said alone: the lookup did not end, and typing by hand saves nothing.
        if (ConexaoPerdida(e))
            PnlSefaz->setVisible(false);
        else
            fim();
        // The panel is already hidden here, and the original error goes on to the caller.
        throw;
    }
    fim();
}

void TF_Entidade2_Detalhe::B_BloquearClick(QObject*)
{
    auto* login = ui::TForm::Create<TF_Login_Confirmacao>(nullptr);
    // Held to the end of the method, since the user name is read from the login screen after its
    // dialog has closed.
    entities::TLiberaTela libera{login};
    login->Senha->clear();
    login->ShowModal();
    if (!login->conectou)
        return;
    // The button's caption carries the state: "&Ativar" means the entity is inactive now. The
    // caption set further down must keep exactly this text, or the next click goes the wrong way.
    const bool ativar = B_Bloquear->text() == QLatin1String("&Ativar");
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral(" select permite_bloquear_entidade, permite_desbloquear_entidade from tavro_rh.funcionario \n"
                       "  where username = :usuario "));
    q.ParamByName(QStringLiteral("usuario")).SetAsString(login->Usuario->Text().trimmed().toUpper());
    q.Open();
    const char* direito = ativar ? "PERMITE_DESBLOQUEAR_ENTIDADE" : "PERMITE_BLOQUEAR_ENTIDADE";
    // The right is that of the user who confirmed. A user without a row in the table is treated
    // like one without the permission, and the method aborts before writing anything.
    if (q.IsEmpty() || q.FieldByName(QString::fromLatin1(direito))->AsInteger() != 1) {
        ui::MessageDlg(ativar ? QStringLiteral("Atenção! Usuário sem permissão para Ativar Entidade! Verifique! ")
                              : QStringLiteral("Atenção! Usuário sem permissão para Inativar Entidade! Verifique! "),
                       ui::MsgKind::Error, ui::kOK);
        throw EAbort();
    }
    // The stamp is the session's user, whoever confirmed.
    TQuery status;
    status.SetDatabaseName(QStringLiteral("Data_Base"));
    status.SQL().SetText(
        QStringLiteral("UPDATE TAVRO_VEN.ENTIDADE\n   SET ATIVA = :ATIVA,\n"
                       "       DATA_BLOQUEIO_DESBLOQUEIO = CAST(clock_timestamp() AS timestamp(0)),\n"
                       "       USUARIO_BLOQUEIO_DESBLOQUEIO = TRIM(upper(session_user))\n"
                       " WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    status.ParamByName(QStringLiteral("ATIVA")).SetAsFloat(ativar ? 1 : 0);
    status.ParamByName(QStringLiteral("ID_ENTIDADE"))
        .SetAsFloat(qryEntidade->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
    status.ExecSQL();
    // The UPDATE went past the dataset, so its ATIVA is brought into line here.
    // HabilitaTiposEntidade reads that field below and would otherwise work from the old status.
    if (!EmEdicaoEntidade())
        qryEntidade->Edit();
    qryEntidade->FieldByName(QStringLiteral("ATIVA"))->SetAsFloat(ativar ? 1 : 0);
    B_Bloquear->setText(ativar ? QStringLiteral("&Inativar") : QStringLiteral("&Ativar"));
    PnlEntidadeBloqueada->setVisible(!ativar);
    HabilitaControles(this, ativar);
    cc->setEnabled(ativar);
    cxGrid1->setEnabled(ativar);
    // After an inactivation the form is disabled as a whole, so leaving, history and this button
    // are given back; without the last one the entity could not be activated again from here.
    if (ativar)
        AjustaIdentidade();
    else
        for (QToolButton* b : {B_Sair, B_Historico, B_Bloquear})
            b->setEnabled(true);
    // The role check boxes only display, so they are disabled whatever the form-wide switch did.
    // The radio buttons follow, set by permission and by the new status.
    for (QCheckBox* c : cbTipos)
        c->setEnabled(false);
    HabilitaTiposEntidade();
    ui::MessageDlg(ativar ? QStringLiteral("Entidade Ativada com Sucesso!") : QStringLiteral("Entidade Inativada com Sucesso!"),
                   ui::MsgKind::Information, ui::kOK);
}
