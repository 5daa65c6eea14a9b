/*
 * Edits one credit request on the data source of the open customer screen, so that screen has to
 * exist before this dialog is built. The constructor binds the controls and wires the handlers,
 * and FormShow then decides from the dataset state what may be typed. The situation code can be
 * typed or searched, and both ways end in DBEdit2Exit, which shows its description. For the "AGRI"
 * line of business a simulator can be opened; it receives the requested value and hands one back
 * through a property.
 */
#include "entities/cliente/dialogos/u_entidade2_cliente_solicitacao_credito.h"

#include "entities/cliente/cliente_aberto.h"
#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global2.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Points to the dialog created last; the constructor sets it and the destructor resets it, so it
// is null before the first one is created.
TF_Entidade2_Cliente_Solicitacao_Credito* F_Entidade2_Cliente_Solicitacao_Credito = nullptr;

namespace {

const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Cliente_Solicitacao_Credito"), [](QWidget* owner) -> TForm* {
    return TForm::Create<TF_Entidade2_Cliente_Solicitacao_Credito>(owner);
});

}  // namespace

TF_Entidade2_Cliente_Solicitacao_Credito::TF_Entidade2_Cliente_Solicitacao_Credito(QWidget* owner)
    : TDialogoLinha(owner, TGravacaoLinha::PelaLista)
{
    // Tested before any control is built, because the data source used below is taken from this
    // screen.
    if (!entities::cliente::Tela())
        throw Exception(QStringLiteral("A tela TF_Entidade2_Cliente_Solicitacao_Credito precisa da tela de cliente aberta."));
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"));
    SetCaption(QStringLiteral("Solicitação de Crédito"));
    resize(520, 330);
    // The data controls created here share this source, the customer screen's Limites list, so
    // what they edit is the current row of that list.
    TDataSource* ds = entities::cliente::Fonte(entities::cliente::Tela(), entities::cliente::TLista::Limites);
    auto* f = new QFormLayout;
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    f->setContentsMargins(9, 9, 9, 9);
    auto texto = [this, ds](const char* nome, const char* campo) {
        auto* t = new TDBText(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    auto edit = [this, ds](const char* nome, const char* campo) {
        auto* e = new TDBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    DBText1 = texto("DBText1", "DATA");
    DBText2 = texto("DBText2", "USUARIO");
    DBEdit1 = edit("DBEdit1", "VALOR_SOLICITADO");
    DBEdit2 = edit("DBEdit2", "CODIGO_SITUACAO");
    f->addRow(QStringLiteral("Data Solicitação"), DBText1);
    f->addRow(QStringLiteral("Usuário"), DBText2);
    auto* valor = new QHBoxLayout;
    valor->addWidget(DBEdit1, 1);
    b_simulador = entities::NovoBotao(this, "b_simulador", QStringLiteral("Simulador"));
    b_simulador->setToolButtonStyle(Qt::ToolButtonTextOnly);
    valor->addWidget(b_simulador);
    f->addRow(QStringLiteral("Valor"), valor);
    auto* situacao = new QHBoxLayout;
    situacao->addWidget(DBEdit2, 1);
    sbPesquisaSituacao = entities::NovoBotao(this, "sbPesquisaSituacao", QStringLiteral("..."));
    situacao->addWidget(sbPesquisaSituacao);
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    situacao->addWidget(Label6, 2);
    f->addRow(QStringLiteral("St Solicitada"), situacao);
    DBMemo1 = new TDBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(ds);
    DBMemo1->SetDataField(QStringLiteral("OBSERVACAO"));
    f->addRow(QStringLiteral("Observação"), DBMemo1);
    FormLayout->addLayout(f);
    FirstTabField = DBMemo1;

    BindSearchKey(DBEdit2, sbPesquisaSituacao);
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    ui::on(sbPesquisaSituacao, &QToolButton::clicked, this, [this](bool) { sbPesquisaSituacaoClick(sbPesquisaSituacao); });
    ui::on(b_simulador, &QToolButton::clicked, this, [this](bool) { b_simuladorClick(b_simulador); });
    F_Entidade2_Cliente_Solicitacao_Credito = this;
}

TF_Entidade2_Cliente_Solicitacao_Credito::~TF_Entidade2_Cliente_Solicitacao_Credito()
{
    // Building a second dialog moves the global to it. Destroying the first one must then leave
    // the pointer alone, hence the comparison.
    if (F_Entidade2_Cliente_Solicitacao_Credito == this)
        F_Entidade2_Cliente_Solicitacao_Credito = nullptr;
}

void TF_Entidade2_Cliente_Solicitacao_Credito::FormShow(QObject* sender)
{
    FirstTabField = DBMemo1;
    TDialogoLinha::FormShow(sender);
    // Only a new request takes its value and situation.
    const bool nova = MainTable && MainTable->State() == dsInsert;
    DBEdit1->setEnabled(nova);
    DBEdit2->setEnabled(nova);
    // Besides blocking the mouse, the disabled state is what sbPesquisaSituacaoClick tests, so a
    // request that already exists keeps its situation.
    sbPesquisaSituacao->setEnabled(nova);
    // A new request starts at the situation code instead of the remark named in FirstTabField.
    // This comes after the enabling above, since a disabled edit cannot take the focus.
    if (nova)
        DBEdit2->setFocus();
    // Called by hand because no field has been left yet; without it the description of a code
    // already in the row would stay blank.
    DBEdit2Exit(DBEdit2);
    // The line of business is looked up for the current company each time the dialog is shown, so
    // the button follows a change of company.
    b_simulador->setVisible(GetRamoAtividade(GetEmpresaAtual().toDouble()) == QLatin1String("AGRI"));
}

void TF_Entidade2_Cliente_Solicitacao_Credito::sbPesquisaSituacaoClick(QObject*)
{
    // The handler is public and can be called without a click, so it repeats the rule of the
    // disabled button.
    if (!sbPesquisaSituacao->isEnabled())
        return;
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT CODIGO_SITUACAO \"Código\" , DESCRICAO \"Descrição\" FROM TAVRO_FIN.SITUACAO_CLIENTE"), 1, 2, 1,
        pgWordSearch);
    // A null result means that no situation was chosen; the row and the description stay as they
    // were.
    if (codigo.isNull())
        return;
    // The code goes into the dataset field, and the exit handler then reads it back from the edit
    // bound to that field. The order matters: called earlier, the handler would describe the
    // former code.
    MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO"))->SetValue(codigo);
    DBEdit2Exit(DBEdit2);
}

void TF_Entidade2_Cliente_Solicitacao_Credito::DBEdit2Exit(QObject*)
{
    // Cleared first, so that the early returns below cannot leave the description of an earlier
    // code. For example " 12 " is trimmed and looked up as 12, while "12a" fails the conversion
    // and leaves the label empty.
    Label6->clear();
    const QString codigo = DBEdit2->text().trimmed();
    if (codigo.isEmpty())
        return;
    bool ok = false;
    const qlonglong numero = codigo.toLongLong(&ok);
    if (!ok)
        return;
    Label6->setText(BuscaCampo(QStringLiteral("TAVRO_FIN.SITUACAO_CLIENTE"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("CODIGO_SITUACAO"), QString(), numero)
                        .toString());
}

void TF_Entidade2_Cliente_Solicitacao_Credito::b_simuladorClick(QObject*)
{
    // A typed value reaches the row.
    DBEdit1->UpdateRecord();
    TField* valor = MainTable->FieldByName(QStringLiteral("VALOR_SOLICITADO"));
    // Both conditions are needed: the dataset may be in edit state for an existing request, whose
    // value is nevertheless locked by FormShow.
    const bool editando = MainTable->Editing() && DBEdit1->isEnabled();
    // The simulator takes the value in and out through its property "valor"
    TForm* simulador = entities::CriaTela(QStringLiteral("TF_Simulador_Credito"), this);
    entities::TLiberaTela libera{simulador};
    simulador->setProperty("valor", valor->AsFloat());
    // The simulator is created by name and handled as a plain TForm, so its OK button is found by
    // object name. With the button disabled the simulator can still be used to look at figures,
    // but not to confirm them.
    if (auto* ok = simulador->findChild<QWidget*>(QStringLiteral("B_OK")))
        ok->setEnabled(editando);
    simulador->ShowModal();
    // The state is tested again after the modal loop. The modal result is not needed: the
    // simulator changes its valor only on OK, so closing it otherwise returns the number passed
    // in.
    if (MainTable->Editing() && DBEdit1->isEnabled()) {
        const QVariant novo = simulador->property("valor");
        if (novo.isValid())
            valor->SetAsFloat(novo.toDouble());
    }
}
