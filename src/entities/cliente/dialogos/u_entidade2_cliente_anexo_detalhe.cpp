/*
 * Edits one attachment row of the list and loads its file into the database. The comment field is
 * bound to the list's data source and is saved with the row, while the file name and bytes go in
 * through a direct UPDATE by ID_ANEXO. That UPDATE needs an existing row, so SpeedButton1Click
 * saves the row before it asks for the file.
 */
#include "entities/cliente/dialogos/u_entidade2_cliente_anexo.h"

#include "entities/anexo.h"
#include "entities/componentes.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

TF_Entidade2_Cliente_Anexo_Detalhe::TF_Entidade2_Cliente_Anexo_Detalhe(QWidget* owner, TDataSource* fonte)
    : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Anexo_Detalhe"));
    SetCaption(QStringLiteral("Detalhe Anexo"));
    auto* f = entities::FormularioDialogo();
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    edtNomeAnexo = new TDBEdit(this);
    edtNomeAnexo->setObjectName(QStringLiteral("edtNomeAnexo"));
    edtNomeAnexo->SetDataSource(fonte);
    edtNomeAnexo->SetDataField(QStringLiteral("NOME_ANEXO"));
    // The name comes only from the chosen file, so typing here is blocked; it would otherwise
    // drift from the stored bytes.
    edtNomeAnexo->SetReadOnly(true);
    SpeedButton1 = entities::NovoBotao(this, "SpeedButton1", QStringLiteral("&Anexar Arquivo"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* linha = new QHBoxLayout;
    linha->addWidget(edtNomeAnexo, 1);
    linha->addWidget(SpeedButton1);
    f->addRow(QStringLiteral("Anexo"), linha);
    edtObservacao = new TDBEdit(this);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->SetDataSource(fonte);
    edtObservacao->SetDataField(QStringLiteral("OBSERVACAO"));
    edtObservacao->setMaxLength(80);
    f->addRow(QStringLiteral("Comentário"), edtObservacao);
    FormLayout->addLayout(f);
    FormLayout->addStretch(1);
    // Focus starts on the comment, the one field the user can type in.
    FirstTabField = edtObservacao;
    ui::on(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(SpeedButton1); });
    resize(520, 180);
}

void TF_Entidade2_Cliente_Anexo_Detalhe::SpeedButton1Click(QObject*)
{
    // The row is stored first, so that the bytes have a row to go to.
    Grava();
    QString nome;
    QByteArray bytes;
    // Cancelling the file choice leaves the row saved above as it is, with its earlier file if it
    // had one.
    if (!entities::EscolheAnexo(nome, bytes))
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "UPDATE TAVRO_FIN.ANEXO_CLIENTE SET\nANEXO = :ANEXO, NOME_ANEXO = :NOME_ANEXO\nWHERE ID_ANEXO = :ID_ANEXO"));
    q.ParamByName(QStringLiteral("ANEXO")).SetAsBlob(bytes);
    q.ParamByName(QStringLiteral("NOME_ANEXO")).SetAsString(nome);
    q.ParamByName(QStringLiteral("ID_ANEXO")).SetAsFloat(MainTable->FieldByName(QStringLiteral("ID_ANEXO"))->AsFloat());
    q.ExecSQL();
    // The UPDATE went past MainTable, whose row still holds the old name. Putting the row in edit
    // and setting the field shows the new name at once; the list's own update statement does not
    // write this column.
    MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NOME_ANEXO"))->SetAsString(nome);
}

void TF_Entidade2_Cliente_Anexo_Detalhe::FormClose(QObject* sender, TCloseAction& action)
{
    TDialogoLinha::FormClose(sender, action);
    // caNone means the close was refused, so the dialog stays open and its row must not be pulled
    // away by a reload.
    if (action == TCloseAction::caNone || !MainTable)
        return;
    // Reopening replaces the rows held in memory with the stored ones, including the file name
    // written by the direct UPDATE.
    MainTable->Close();
    MainTable->Open();
}
