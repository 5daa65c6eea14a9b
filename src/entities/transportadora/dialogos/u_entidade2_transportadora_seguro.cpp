// TF_Entidade2_Transportadora_Seguro: one cargo-insurance policy of the carrier screen's list: the
// insurer (a code that names none is refused and cleared), the policy number, its dates and
// limits. The checks before a post are the list's.

#include "entities/transportadora/transportadora_aberto.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "entities/kit/dialogo_linha.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The controls are bound to the list's own dataset, so what is typed goes into the list's current
// row, and saving is left to the list (PelaLista). A typed insurer code and a searched one both
// end in edtSeguradoraExit, the one place that checks the code and fills in the name.
class TF_Entidade2_Transportadora_Seguro : public TDialogoLinha<TF_DetailGrid5> {
public:
    TF_Entidade2_Transportadora_Seguro(QWidget* owner, TDataSource* ds)
        : TDialogoLinha(owner, TGravacaoLinha::PelaLista), m_ds(ds)
    {
        setObjectName(QStringLiteral("F_Entidade2_Transportadora_Seguro"));
        SetCaption(QStringLiteral("Detalhes Transportadora Seguro"));
        auto* f = entities::FormularioDialogo();
        f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
        // LigaCampo hands back the control it binds, with its type kept, which lets each control
        // be created, named, bound to its field and added to the form in one expression.
        auto liga = [ds](auto* c, const char* nome, const char* campo) { return LigaCampo(c, nome, ds, campo); };
        f->addRow(QStringLiteral("Código"), liga(new TDBText(this), "DBText1", "ID_TRANSPORTADORA_SEGURO"));
        edtSeguradora = liga(new TDBEdit(this), "edtSeguradora", "ID_SEGURADORA");
        btnSeguradora = entities::NovoBotao(this, "btnSeguradora", QStringLiteral("..."));
        auto* linha = new QHBoxLayout;
        linha->addWidget(edtSeguradora, 1);
        linha->addWidget(btnSeguradora);
        // With stretch 3 against the edit's 1, the insurer's name takes about three quarters of
        // the width left over by the button.
        linha->addWidget(liga(new TDBText(this), "lblNomeSeguradora", "NOME_SEGURADORA"), 3);
        f->addRow(QStringLiteral("Seguradora"), linha);
        f->addRow(QStringLiteral("Número Apólice"), liga(new TDBEdit(this), "edtNumeroApolice", "NUMERO_APOLICE"));
        f->addRow(QStringLiteral("Data Contrato"), liga(new TDBDateEdit(this), "edtDataContrato", "DATA_CONTRATO"));
        f->addRow(QStringLiteral("Data Validade"), liga(new TDBDateEdit(this), "edtDataValidade", "DATA_VALIDADE"));
        auto* apolice = liga(new TDBNumEdit(this), "edtValorApolice", "VALOR_LIMITE_APOLICE");
        auto* fracionado = liga(new TDBNumEdit(this), "edtValorFracionado", "VALOR_LIMITE_FRACIONADO");
        apolice->SetDecimals(2);
        fracionado->SetDecimals(2);
        f->addRow(QStringLiteral("Valor Garantia Apólice"), apolice);
        f->addRow(QStringLiteral("Valor Garantia Fracionado"), fracionado);
        FormLayout->addLayout(f);
        FormLayout->addStretch(1);
        FirstTabField = edtSeguradora;
        // The search key pressed in the edit works through this button, so the button must exist
        // before the binding.
        BindSearchKey(edtSeguradora, btnSeguradora);
        edtSeguradora->OnExit = [this](QObject*) { edtSeguradoraExit(); };
        on(btnSeguradora, &QToolButton::clicked, this, [this](bool) { btnSeguradoraClick(); });
        resize(520, 260);
    }

    void FormShow(QObject* sender) override
    {
        // The base class prepares the dialog first; the focus is set afterwards so that it is the
        // last word on where the user starts.
        TDialogoLinha::FormShow(sender);
        if (edtSeguradora->isEnabled() && edtSeguradora->isVisible())
            edtSeguradora->setFocus();
    }

private:
    TField* campo(const char* nome) const { return m_ds->DataSet()->FieldByName(QString::fromLatin1(nome)); }

    void edtSeguradoraExit()
    {
        // A null or zero code means no insurer was given: nothing is looked up and no warning
        // appears.
        TField* id = campo("ID_SEGURADORA");
        if (id->IsNull() || id->AsFloat() == 0)
            return;
        const QVariant nome = BuscaCampo(QStringLiteral("TAVRO_FIS.SEGURADORA"), QStringLiteral("NOME"),
                                         QStringLiteral("ID_SEGURADORA"), QString(), id->AsString());
        // Suppose 57 is typed and no insurer has that ID: the warning appears, name and code are
        // both cleared, and the focus returns to the edit. Abort comes last, because nothing after
        // it would run, and it keeps the null name from being written below.
        if (nome.isNull()) {
            MessageDlg(QStringLiteral("Seguradora não Cadastrada no Sistema!"), MsgKind::Warning, kOK);
            campo("NOME_SEGURADORA")->Clear();
            id->Clear();
            edtSeguradora->setFocus();
            Abort();
        }
        // The name goes into the row's field, and lblNomeSeguradora shows it through its binding.
        campo("NOME_SEGURADORA")->SetValue(nome);
    }

    void btnSeguradoraClick()
    {
        edtSeguradora->setFocus();
        // The query selects the code first and the name second; the value returned is the code,
        // which is written to ID_SEGURADORA below. Reordering the columns means changing the
        // numbers passed with them.
        const QVariant codigo = F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT S.ID_SEGURADORA \"Código\", S.NOME \"Nome\" FROM TAVRO_FIS.SEGURADORA S"), 1, 2, 3,
            pgWordSearch, QString());
        // A cancelled search leaves before the row is put into edit, so it changes nothing.
        if (codigo.isNull())
            return;
        // Only a browsing row needs Edit; a row being inserted or already edited must stay in its
        // state.
        if (m_ds->DataSet()->State() == dsBrowse)
            m_ds->DataSet()->Edit();
        campo("ID_SEGURADORA")->SetValue(codigo);
        // Writing the field from code does not trigger the edit's exit, so it is called here to
        // fill in the name.
        edtSeguradoraExit();
    }

    // The list's data source, kept as a plain pointer and not deleted here; it has to outlive the
    // dialog, since campo goes through it at each call.
    TDataSource* m_ds;
    TDBEdit* edtSeguradora = nullptr;
    QToolButton* btnSeguradora = nullptr;
};

// Made by the carrier screen at its creation, on the screen's list.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Transportadora_Seguro"),
                                               [](QWidget* owner) -> TForm* {
                                                   using namespace tavro::entities::transportadora;
                                                   // Fonte is called when the dialog is made, not when
                                                   // the registration object is built at program start,
                                                   // so the list is asked for only once a screen wants
                                                   // the dialog.
                                                   return TForm::Create<TF_Entidade2_Transportadora_Seguro>(
                                                       owner, Fonte(TLista::Seguros));
                                               });

}  // namespace
