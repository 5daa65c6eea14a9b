// TF_Entidade2_Transportadora_Serie: the carrier's transport-document series for one company: the
// company, the series, the series outside the state (only for a carrier that uses one) and the
// MDF-e series shown right-justified. The check before a post is the list's.

#include "entities/transportadora/transportadora_aberto.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "entities/kit/dialogo_linha.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The controls are bound to the list row behind the source given at construction, so a typed value
// goes to that row and the dialog keeps no copy. FormShow fits the fields to the carrier; the exit
// handlers refresh the company's name and the alignment.
class TF_Entidade2_Transportadora_Serie : public TDialogoLinha<TF_DetailGrid5> {
public:
    TF_Entidade2_Transportadora_Serie(QWidget* owner, TDataSource* ds) : TDialogoLinha(owner, TGravacaoLinha::PelaLista), m_ds(ds)
    {
        setObjectName(QStringLiteral("F_Entidade2_Transportadora_Serie"));
        SetCaption(QStringLiteral("Detalhes Configuração por Empresa"));
        auto* f = entities::FormularioDialogo();
        f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
        // Names the control, binds it to a column of the row and hands it back with its own type,
        // so it can be stored or placed in the same expression.
        auto liga = [ds](auto* c, const char* nome, const char* campo) { return LigaCampo(c, nome, ds, campo); };
        f->addRow(QStringLiteral("Código"), liga(new TDBText(this), "DBText1", "SEQUENCIAL_TRANSPORTADORA_CTE"));
        edtEmpresa = liga(new TDBEdit(this), "edtEmpresa", "CODIGO_EMPRESA");
        auto* botao = entities::NovoBotao(this, "btnEmpresa", QStringLiteral("..."));
        auto* linha = new QHBoxLayout;
        linha->addWidget(edtEmpresa, 1);
        linha->addWidget(botao);
        linha->addWidget(liga(new TDBText(this), "lblRazaoSocial", "RAZAO_SOCIAL"), 3);
        f->addRow(QStringLiteral("Empresa"), linha);
        auto* serie = liga(new TDBEdit(this), "edtSerie", "SERIE_TRANSPORTE");
        edtSerieForaEstado = liga(new TDBEdit(this), "edtSerieForaEstado", "SERIE_TRANSPORTE_FORA_ESTADO");
        edtSerieMDFE = liga(new TDBEdit(this), "edtSerieMDFE", "SERIE_MDFE");
        for (TDBEdit* e : {serie, edtSerieForaEstado, edtSerieMDFE})
            e->setMaxLength(3);
        f->addRow(QStringLiteral("Série"), serie);
        f->addRow(QStringLiteral("Série Fora do Estado"), edtSerieForaEstado);
        f->addRow(QStringLiteral("Série MDFE"), edtSerieMDFE);
        FormLayout->addLayout(f);
        FormLayout->addStretch(1);
        FirstTabField = edtEmpresa;
        edtEmpresa->OnExit = [this](QObject*) { edtEmpresaExit(); };
        edtSerieMDFE->OnExit = [this](QObject*) { edtSerieMDFE->setAlignment(Qt::AlignRight); };
        on(botao, &QToolButton::clicked, this, [this](bool) { btnEmpresaClick(); });
        resize(520, 240);
    }

    void FormShow(QObject* sender) override
    {
        TDialogoLinha::FormShow(sender);
        TDataSet* linha = m_ds->DataSet();
        // The flag is read from the carrier row, not from the series row, and only the value 1
        // turns the field on. LinhaTransportadora raises when no carrier screen is open.
        const bool foraEstado = tavro::entities::transportadora::LinhaTransportadora()
                                    ->FieldByName(QStringLiteral("UTILIZA_SERIE_TRAN_FORA_ESTADO"))
                                    ->AsInteger() == 1;
        edtSerieForaEstado->setEnabled(foraEstado);
        edtSerieForaEstado->setStyleSheet(foraEstado ? QStringLiteral("background-color: white;")
                                                     : QStringLiteral("background-color: palette(window);"));
        // A series kept from a time when the carrier used one would otherwise stay in the row
        // behind a disabled field: with the flag at 0, a row holding "2" loses it once the dialog
        // opens on it in edit. A row being inserted or only browsed isn't touched.
        if (!foraEstado && linha->State() == dsEdit)
            linha->FieldByName(QStringLiteral("SERIE_TRANSPORTE_FORA_ESTADO"))->Clear();
        if (!linha->FieldByName(QStringLiteral("SERIE_MDFE"))->IsNull())
            edtSerieMDFE->setAlignment(Qt::AlignRight);
    }

private:
    void edtEmpresaExit()
    {
        TDataSet* linha = m_ds->DataSet();
        // Leaving the field of a row that is only browsed must not write to it.
        if (!linha->Editing())
            return;
        // A code with no company gives Null, which empties the name, so the previous company's
        // name doesn't stay beside the new code.
        linha->FieldByName(QStringLiteral("RAZAO_SOCIAL"))
            ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIS.Empresa"), QStringLiteral("Razao_Social"),
                                  QStringLiteral("Codigo_Empresa"), QString(),
                                  linha->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString()));
    }

    void btnEmpresaClick()
    {
        edtEmpresa->setFocus();
        const QVariant codigo = F_PesquisaGlobal5->Open(
            QStringLiteral("select codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from tavro_fis.empresa"), 1,
            2, 1, pgWordSearch, QString());
        // Null means that no company was chosen; the row keeps its code and isn't put into edit.
        if (codigo.isNull())
            return;
        TDataSet* linha = m_ds->DataSet();
        // A browsed row must go into edit before the write below, and edtEmpresaExit does nothing
        // unless the row is being edited. A row already in edit or insert keeps its state.
        if (linha->State() == dsBrowse)
            linha->Edit();
        linha->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(codigo);
        // Writing the column doesn't leave the field, so the name is fetched by a direct call.
        edtEmpresaExit();
    }

    TDataSource* m_ds;
    TDBEdit* edtEmpresa = nullptr;
    TDBEdit* edtSerieForaEstado = nullptr;
    TDBEdit* edtSerieMDFE = nullptr;
};

// Made by the carrier screen at its creation, on the screen's list.
const tavro::entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Transportadora_Serie"), [](QWidget* owner) -> TForm* {
    using namespace tavro::entities::transportadora;
    // Fonte raises when no carrier screen is open, so that screen's pointer must be set before
    // this runs.
    return TForm::Create<TF_Entidade2_Transportadora_Serie>(owner, Fonte(TLista::Series));
});

}  // namespace
