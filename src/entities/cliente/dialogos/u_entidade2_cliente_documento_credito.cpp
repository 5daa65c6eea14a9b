/*
 * Adds or edits one document of the customer's credit analysis, working on the document list of
 * the customer screen, which must already be open. The document kind is typed or picked in the
 * global search; both ways end in DBEdit1Exit, which accepts only kinds of the customer's
 * registration type and fills in the description. On the first save B_GravaClick works out the due
 * date before the base stores the row. The registration type and customer code are read from the
 * customer screen at each query, so a change made there is taken into account.
 */
#include "entities/cliente/dialogos/u_entidade2_cliente_documento_credito.h"

#include "entities/cliente/cliente_aberto.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

TF_Entidade2_Cliente_Documento_Credito* F_Entidade2_Cliente_Documento_Credito = nullptr;

namespace {

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Documento_Credito"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_Documento_Credito>(owner);
});

// The customer's registration type and code, as the customer screen holds them.
QVariant DoCliente(const char* campo)
{
    // Uses the customer screen without testing for it: the constructor refuses to build the dialog
    // when that screen is not open.
    return entities::cliente::LinhaCliente(entities::cliente::Tela())->FieldByName(QString::fromLatin1(campo))->Value();
}

}  // namespace

TF_Entidade2_Cliente_Documento_Credito::TF_Entidade2_Cliente_Documento_Credito(QWidget* owner)
    : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    // Checked before anything is built, since the data source below and the queries later depend
    // on the customer screen.
    if (!entities::cliente::Tela())
        throw Exception(QStringLiteral("A tela TF_Entidade2_Cliente_Documento_Credito precisa da tela de cliente aberta."));
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Documento_Credito"));
    SetCaption(QStringLiteral("Cliente - Documento Crédito"));
    resize(520, 160);
    // The controls are bound to the customer screen's document list, not to the dialog's own
    // Fonte.
    TDataSource* ds = entities::cliente::Fonte(entities::cliente::Tela(), entities::cliente::TLista::Documentos);
    auto* f = new QFormLayout;
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    f->setContentsMargins(9, 9, 9, 9);
    auto* linha = new QHBoxLayout;
    DBEdit1 = new TDBEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSource(ds);
    DBEdit1->SetDataField(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"));
    linha->addWidget(DBEdit1, 1);
    b_documento = entities::NovoBotao(this, "b_documento", QStringLiteral("..."));
    linha->addWidget(b_documento);
    DBText1 = new TDBText(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->SetDataSource(ds);
    DBText1->SetDataField(QStringLiteral("DESCRICAO"));
    linha->addWidget(DBText1, 3);
    f->addRow(QStringLiteral("Documento"), linha);
    FormLayout->addLayout(f);
    FormLayout->addStretch(1);
    FirstTabField = DBEdit1;

    BindSearchKey(DBEdit1, b_documento);
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    ui::on(b_documento, &QToolButton::clicked, this, [this](bool) { b_documentoClick(b_documento); });
    // Set last, so the global never points to a dialog whose constructor threw halfway.
    F_Entidade2_Cliente_Documento_Credito = this;
}

TF_Entidade2_Cliente_Documento_Credito::~TF_Entidade2_Cliente_Documento_Credito()
{
    // Another instance may have taken over the global since; only the one it points to may clear
    // it.
    if (F_Entidade2_Cliente_Documento_Credito == this)
        F_Entidade2_Cliente_Documento_Credito = nullptr;
}

void TF_Entidade2_Cliente_Documento_Credito::FormShow(QObject* sender)
{
    FirstTabField = DBEdit1;
    TDialogoLinha::FormShow(sender);
}

void TF_Entidade2_Cliente_Documento_Credito::b_documentoClick(QObject*)
{
    DBEdit1->setFocus();
    // The query belongs to the shared search form, so it is closed and given its whole text and
    // parameters at each use. The NOT EXISTS leaves out kinds the customer already has.
    TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().SetText(
        QStringLiteral("SELECT T.DESCRICAO \"Descrição\", T.ID_TIPO_CADASTRO_DOCUMENTO \"Código\" \n"
                       "  FROM TAVRO_FIN.TIPO_CADASTRO_DOCUMENTO T\n"
                       " WHERE T.ID_TIPO_CADASTRO = :ID_TIPO_CADASTRO \n"
                       "   AND NOT EXISTS ( SELECT 1 FROM TAVRO_FIN.CLIENTE_DOCUMENTOS C \n"
                       "                     WHERE C.CODIGO_CLIENTE = :CLIENTE \n"
                       "                       AND C.ID_TIPO_CADASTRO_DOCUMENTO = T.ID_TIPO_CADASTRO_DOCUMENTO ) \n"
                       "   AND T.DESCRICAO LIKE :WORDSEARCH \n"
                       " ORDER BY T.ID_TIPO_CADASTRO_DOCUMENTO "));
    // The type is fixed first because the customer's registration type may be null; the comparison
    // then matches no row.
    q->ParamByName(QStringLiteral("ID_TIPO_CADASTRO")).SetDataType(ftFloat);
    q->ParamByName(QStringLiteral("ID_TIPO_CADASTRO")).SetValue(DoCliente("ID_TIPO_CADASTRO"));
    q->ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(DoCliente("CODIGO_CLIENTE").toDouble());
    // The code is the second column of the SELECT, after the description.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    MainTable->FieldByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"))->SetValue(codigo);
    // Setting the field from code does not leave the edit, so the exit check is called directly to
    // validate the code and fill in the description.
    DBEdit1Exit(DBEdit1);
}

void TF_Entidade2_Cliente_Documento_Credito::DBEdit1Exit(QObject*)
{
    TField* tipo = MainTable->FieldByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT T.ID_TIPO_CADASTRO_DOCUMENTO, T.DESCRICAO \n"
                       "  FROM TAVRO_FIN.TIPO_CADASTRO_DOCUMENTO T\n"
                       " WHERE T.ID_TIPO_CADASTRO = :ID_TIPO_CADASTRO \n"
                       "   AND T.ID_TIPO_CADASTRO_DOCUMENTO = :ID_TIPO_CADASTRO_DOCUMENTO "));
    q.ParamByName(QStringLiteral("ID_TIPO_CADASTRO")).SetDataType(ftFloat);
    q.ParamByName(QStringLiteral("ID_TIPO_CADASTRO")).SetValue(DoCliente("ID_TIPO_CADASTRO"));
    q.ParamByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO")).SetDataType(ftFloat);
    bool numero = false;
    // Text that is not a number leaves the parameter null, the query finds nothing and the message
    // below appears: "12" searches for 12, while "" or "abc" is refused like an unknown code.
    const double codigo = tipo->AsString().trimmed().toDouble(&numero);
    if (numero)
        q.ParamByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO")).SetAsFloat(codigo);
    q.Open();
    if (q.IsEmpty()) {
        ShowMessage(QStringLiteral("Este documento não pertence ao tipo de cadastro informado no cliente !"));
        DBEdit1->setFocus();
        Abort();
    }
    MainTable->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TF_Entidade2_Cliente_Documento_Credito::B_GravaClick(QObject* sender)
{
    // Only a new row gets a due date; saving an existing one leaves the date as it was.
    if (MainTable->State() == dsInsert) {
        const QVariant prazo = BuscaCampo(QStringLiteral("TAVRO_FIN.TIPO_CADASTRO_DOCUMENTO"), QStringLiteral("PRAZO_ENTREGA"),
                                          QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"), QString(),
                                          MainTable->FieldByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO"))->Value());
        // The period is in days and may have a fraction: 1.5 gives 129600 seconds, 36 hours after
        // the server's date. A kind with no period leaves the due date untouched.
        if (!prazo.isNull())
            MainTable->FieldByName(QStringLiteral("DATA_VENCIMENTO"))
                ->SetAsDateTime(GetDataServidor().addSecs(qint64(prazo.toDouble() * 86400.0)));
    }
    TDialogoLinha::B_GravaClick(sender);
}
