// The customer's occurrences: dated notes by consultation kind, those of the taxpayer registry
// shown but kept, and the attachment opened through the attachment helper.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/anexo.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Stored code and caption of each consultation kind. The same table feeds the CASE of the select
// and the lookup before a post, so a kind added here shows the same caption in both. The code Z is
// also tested by name in SpeedButton14Click, so it cannot be changed here alone.
const char* const kTipoConsulta[][2] = {{"E", "Serasa"}, {"S", "SCI"}, {"P", "SPC"}, {"O", "Outras"}, {"Z", "Sefaz"}};

// The occurrence dialog's controls this list switches, found by their names.
void DefineSomenteLeitura(TForm* dialogo, bool somenteLeitura)
{
    // Each control is matched by class and object name and skipped when absent, so one that is
    // renamed in the dialog would silently keep its former state.
    if (auto* m = dialogo->findChild<TDBMemo*>(QStringLiteral("memHistorico")))
        m->SetReadOnly(somenteLeitura);
    if (auto* d = dialogo->findChild<TDBDateEdit*>(QStringLiteral("dedtData")))
        d->SetReadOnly(somenteLeitura);
    if (auto* r = dialogo->findChild<TDBRadioGroup*>(QStringLiteral("rgTipoOcorrencia")))
        r->SetReadOnly(somenteLeitura);
}

}  // namespace

// Reads the occurrences from a view and writes them to the table behind this list. Builds the
// grid, the three list buttons and a fourth one that opens the attachment.
void TF_Entidade2_Cliente::criaOcorrencias(QWidget* aba)
{
    QStringList tipos;
    // Produces WHEN 'E' THEN 'Serasa', WHEN 'S' THEN 'SCI' and so on, joined by blanks into one
    // CASE. There is no ELSE, so a code outside the table gives a null caption.
    for (const auto& t : kTipoConsulta)
        tipos << QStringLiteral("WHEN '%1' THEN '%2'").arg(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    // HISTORICO_REDUZIDO and DESC_TIPO_CONSULTA exist in the select alone and are never written.
    // The update sets NOME_ARQUIVO but leaves the column ARQUIVO alone, so editing a note does not
    // replace the content held there.
    entities::CriaDadosLista(
        this, Ocorrencias,
        {"Q_Ocorrencia",
         QStringLiteral("SELECT /*PRG#4358*/ V.*, substr(V.HISTORICO, 1, 250) \"HISTORICO_REDUZIDO\",\n"
                        "       CASE V.TIPO_CONSULTA %1 END \"DESC_TIPO_CONSULTA\"\n"
                        "  FROM TAVRO_FIN.V_OCORRENCIA_CLIENTE V\n"
                        " WHERE V.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                        " ORDER BY V.DATA DESC")
             .arg(tipos.join(QLatin1Char(' '))),
         "CODIGO_CLIENTE", "Upd_Ocorrencia",
         QStringLiteral(
             "INSERT /*PRG#4358*/ INTO TAVRO_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, HISTORICO,\n"
             "       DATA_AGENDA, TIPO_OCORRENCIA, TIPO_CONSULTA, NOME_ARQUIVO, ARQUIVO)\n"
             "VALUES (:SEQUENCIAL_OCORRENCIA_CLIENTE, :CODIGO_CLIENTE, :DATA, :HISTORICO, :DATA_AGENDA, :TIPO_OCORRENCIA,\n"
             "        :TIPO_CONSULTA, :NOME_ARQUIVO, '')"),
         QStringLiteral(
             "UPDATE /*PRG#4358*/ TAVRO_FIN.OCORRENCIA_CLIENTE SET SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQUENCIAL_OCORRENCIA_CLIENTE,\n"
             "       CODIGO_CLIENTE = :CODIGO_CLIENTE, DATA = :DATA, HISTORICO = :HISTORICO, DATA_AGENDA = :DATA_AGENDA,\n"
             "       TIPO_OCORRENCIA = :TIPO_OCORRENCIA, TIPO_CONSULTA = :TIPO_CONSULTA, NOME_ARQUIVO = :NOME_ARQUIVO\n"
             " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE"),
         QStringLiteral(
             "DELETE /*PRG#4358*/ FROM TAVRO_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :OLD_SEQUENCIAL_OCORRENCIA_CLIENTE"),
         "DS_Ocorrencia"});
    Ocorrencias.Query->AfterInsert = [this](TDataSet* d) { Q_OcorrenciaAfterInsert(d); };
    Ocorrencias.Query->BeforePost = [this](TDataSet* d) { Q_OcorrenciaBeforePost(d); };

    auto* h = new QHBoxLayout(aba);
    Ocorrencias.Grade = new TDBGrid(aba);
    Ocorrencias.Grade->setObjectName(QStringLiteral("DBGrid8"));
    Ocorrencias.Grade->SetDataSource(Ocorrencias.Fonte);
    Ocorrencias.Grade->SetReadOnly(true);
    const std::pair<const char*, const char*> colunas[] = {{"DATA", "Data"},
                                                           {"USUARIO", "Usuário"},
                                                           {"HISTORICO_REDUZIDO", "Histórico"},
                                                           {"DESC_TIPO_CONSULTA", "Consulta"},
                                                           {"NOME_ARQUIVO", "Anexo"}};
    // The shortened history gets 320 and the other columns 110. The comparison goes through
    // string_view so that it compares the text and not the two pointers.
    for (const auto& [campo, titulo] : colunas)
        Ocorrencias.Grade->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo),
                                     campo == std::string_view("HISTORICO_REDUZIDO") ? 320 : 110);
    Ocorrencias.Grade->ColumnsChanged();
    h->addWidget(Ocorrencias.Grade, 1);
    const char* const itens[3] = {"Adiciona5", "Modifica5", "Exclui5"};
    entities::BotoesLista(Ocorrencias, aba, {"SpeedButton14", "SpeedButton15", "SpeedButton16", "PopupMenu7", itens});
    Ocorrencias.Adiciona->setText(QStringLiteral("Adiciona"));
    Ocorrencias.Modifica->setText(QStringLiteral("Modifica"));
    Ocorrencias.Exclui->setText(QStringLiteral("Exclui"));
    btnArquivo = entities::NovoBotao(aba, "btnArquivo", QStringLiteral("&Abrir Anexo"));
    btnArquivo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Item 0 of the row is the grid and item 1 the column of buttons, so the grid must be added
    // before BotoesLista runs. Position 3 puts the new button after add, modify and delete. The
    // cast is not checked: it holds as long as that item is a QVBoxLayout.
    static_cast<QVBoxLayout*>(h->itemAt(1)->layout())->insertWidget(3, btnArquivo);
    // One handler serves the three buttons and tells them apart by the sender, so each connection
    // passes its own button.
    for (QToolButton* b : {Ocorrencias.Adiciona, Ocorrencias.Modifica, Ocorrencias.Exclui})
        ui::on(b, &QToolButton::clicked, this, [this, b](bool) { SpeedButton14Click(b); });
    ui::on(btnArquivo, &QToolButton::clicked, this, [this](bool) { btnArquivoClick(btnArquivo); });
}

// Starts a note with its keys and with defaults that the user may change before posting.
void TF_Entidade2_Cliente::Q_OcorrenciaAfterInsert(TDataSet*)
{
    Ocorrencias.Query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(Campo("CODIGO_CLIENTE")->AsFloat());
    Ocorrencias.Query->FieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))
        ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_FIN.sq_ocorrencia_cliente")));
    // The date comes from the server, so a wrong clock on the workstation does not affect it or
    // the order by date.
    Ocorrencias.Query->FieldByName(QStringLiteral("DATA"))->SetAsDateTime(GetDataServidor());
    Ocorrencias.Query->FieldByName(QStringLiteral("TIPO_OCORRENCIA"))->SetAsFloat(0);
    // O is the code of "Outras" in kTipoConsulta.
    Ocorrencias.Query->FieldByName(QStringLiteral("TIPO_CONSULTA"))->SetAsString(QStringLiteral("O"));
}

void TF_Entidade2_Cliente::Q_OcorrenciaBeforePost(TDataSet*)
{
    // The two display columns are filled by hand so that the grid shows the posted row properly
    // without reading the view again.
    Ocorrencias.Query->FieldByName(QStringLiteral("HISTORICO_REDUZIDO"))
        ->SetValue(Ocorrencias.Query->FieldByName(QStringLiteral("HISTORICO"))->Value());
    const QString tipo = Ocorrencias.Query->FieldByName(QStringLiteral("TIPO_CONSULTA"))->AsString();
    // The caption is taken from the entry with the same code: P gives SPC. If no entry matches,
    // the caption stays as it was.
    for (const auto& t : kTipoConsulta)
        if (tipo == QLatin1String(t[0]))
            Ocorrencias.Query->FieldByName(QStringLiteral("DESC_TIPO_CONSULTA"))->SetAsString(QString::fromLatin1(t[1]));
}

// Handles add, modify and delete. A customer under edit is saved first if both checks pass; they
// run in order, so the head office is not checked when the postal code fails. In either case the
// chosen operation then goes on.
void TF_Entidade2_Cliente::SpeedButton14Click(QObject* sender)
{
    // Gives up when all three buttons are disabled; one enabled button is enough to continue.
    if (!Ocorrencias.Adiciona->isEnabled() && !Ocorrencias.Modifica->isEnabled() && !Ocorrencias.Exclui->isEnabled())
        return;
    // The customer is saved first when its postal code and head office pass.
    if (EmEdicao() && CEPCadastrado(Campo("CEP_COBRANCA")->AsString()) && ValidaCNPJMatriz())
        GravaCliente();
    const QString classe = QStringLiteral("TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia");
    // Tells whether the current row came from the taxpayer registry. The test for an empty list
    // comes first because there would be no row to read the kind from.
    const bool sefaz = !Ocorrencias.Query->IsEmpty() &&
                       Ocorrencias.Query->FieldByName(QStringLiteral("TIPO_CONSULTA"))->AsString() == QLatin1String("Z");
    if (sender == Ocorrencias.Adiciona) {
        // A new note is open for typing whatever kind the current row has, so the controls are set
        // explicitly to editable and sefaz is not consulted.
        entities::OperaLista(classe, Ocorrencias.Query, TOperacaoLista::Novo, false, this, [](TForm* dialogo) {
            DefineSomenteLeitura(dialogo, false);
            return true;
        });
    } else if (sender == Ocorrencias.Modifica) {
        if (Ocorrencias.Query->IsEmpty())
            return;
        // A registry note still opens, but its memo, date and type are read-only; other kinds can
        // be changed. The flag is captured by value, as it was before the dialog opened.
        entities::OperaLista(classe, Ocorrencias.Query, TOperacaoLista::Altera, false, this, [sefaz](TForm* dialogo) {
            DefineSomenteLeitura(dialogo, sefaz);
            return true;
        });
    } else if (sender == Ocorrencias.Exclui) {
        if (Ocorrencias.Query->IsEmpty())
            return;
        // The kind is checked before ExcluiJa, which deletes without the dialog, so a registry
        // note stays in the table.
        if (sefaz) {
            MessageDlg(QStringLiteral("Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz."),
                       MsgKind::Error, kOK);
            return;
        }
        entities::ExcluiJa(Ocorrencias.Query);
    }
}

// Reads the attachment of the current note straight from the table by its key, at the moment it is
// asked for, and hands name and content to the helper.
void TF_Entidade2_Cliente::btnArquivoClick(QObject*)
{
    if (Ocorrencias.Query->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há aquivo em anexo! Verifique."), MsgKind::Information, kOK);
        return;
    }
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG#4358*/ NOME_ARQUIVO, ARQUIVO, ARQUIVO_OCORRENCIA FROM TAVRO_FIN.OCORRENCIA_CLIENTE\n"
                       " WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = :SEQ"));
    q.ParamByName(QStringLiteral("SEQ"))
        .SetAsFloat(Ocorrencias.Query->FieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE"))->AsFloat());
    q.Open();
    // A note no longer in the table is treated like one without a file: both give an empty name
    // and the same message.
    const QString nome = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
    if (nome.isEmpty()) {
        MessageDlg(QStringLiteral("Não há aquivo em anexo! Verifique."), MsgKind::Information, kOK);
        return;
    }
    // Content can be in either of two columns. The binary ARQUIVO_OCORRENCIA comes first; when it
    // is null, the text in ARQUIVO is used as UTF-8 bytes.
    TField* binario = q.FieldByName(QStringLiteral("ARQUIVO_OCORRENCIA"));
    const QByteArray conteudo =
        !binario->IsNull() ? binario->Value().toByteArray() : q.FieldByName(QStringLiteral("ARQUIVO"))->AsString().toUtf8();
    entities::AbreAnexo(nome, conteudo);
}
