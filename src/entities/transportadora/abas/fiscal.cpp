// The carrier's fiscal, subcontracting and payment settings: the transport-document switches, the
// subcontract type with its rules by kind of person and the configured defaults, the payable
// title's edits, the card and its bearer, the notice e-mail and the monitoring fee, and the events
// of these switches (the coded fields are in campos_codificados.cpp).

#include "entities/transportadora/transportadora_aberto.h"
#include "entities/transportadora/u_entidade2_transportadora.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Keeps the carrier's transport-document, subcontracting, card, e-mail and monitoring-fee controls
// in step with their switches. ligaFiscal attaches the handlers; each one enables and colours its
// controls, and several also write or clear fields of the row. For subcontracting,
// cbxSubcontratadoClick ends in rdgTipoSubcontratoClick, which lets ValidaTipoSubcontratacao
// accept or turn back the type before the payable title is opened and filled from Q_ConfigTavro.
// The subcontracting code writes through Campo only while EmEdicao holds, so a carrier that is
// merely shown stays as stored.
const QString kBranco = QStringLiteral("background-color: white;");
const QString kMenu = QStringLiteral("background-color: palette(window);");
const QString kFaceBotao = QStringLiteral("background-color: palette(button);");

// Sets the colour together with the enabled state, because a fixed background in the style sheet
// would otherwise leave a disabled edit white.
void Pinta(QWidget* w, bool habilita, const QString& desligado = kMenu)
{
    w->setEnabled(habilita);
    w->setStyleSheet(habilita ? kBranco : desligado);
}

// The comparison is on trimmed text: NULL, blanks and " 0 " count as no value, while "00" counts
// as filled.
bool VazioOuZero(const TField* f)
{
    return f->IsNull() || f->AsString().trimmed().isEmpty() || f->AsString().trimmed() == QLatin1String("0");
}

}  // namespace

// ---------------------------------------------------------------- the switches' events

void TF_Entidade2_Transportadora::ligaFiscal()
{
    // Qt emits clicked for the user's clicks but not for setChecked, so code that changes one of
    // these two boxes has to call its handler itself.
    on(chkGerarConhecimentoTransporte, &QCheckBox::clicked, this,
       [this](bool) { chkGerarConhecimentoTransporteClick(chkGerarConhecimentoTransporte); });
    on(ckbUtilizaSerieForaDoEstado, &QCheckBox::clicked, this,
       [this](bool) { ckbUtilizaSerieForaDoEstadoClick(ckbUtilizaSerieForaDoEstado); });
    cbxSubcontratado->OnClick = [this](QObject* s) { cbxSubcontratadoClick(s); };
    rdgTipoSubcontrato->OnClick = [this](QObject* s) { rdgTipoSubcontratoClick(s); };
    ckbEnviarEmailTransp->OnClick = [this](QObject* s) { ckbEnviarEmailTranspClick(s); };
    CbDescontarTaxaMonitoramento->OnClick = [this](QObject* s) { CbDescontarTaxaMonitoramentoClick(s); };
    // Both handlers use the page change only as a moment to refresh the card controls; they leave
    // the flag alone and so never block the change.
    PageControl2->OnChanging = [this](QObject* s, bool& a) { PageControl2Changing(s, a); };
    PageControlFrete->OnChanging = [this](QObject* s, bool& a) { PageControlFreteChanging(s, a); };
    // activated comes from the user's picks and not from setCurrentIndex, so resetting these
    // combos in cbxSubcontratadoClick does not run the handler.
    for (TDBLookupComboBox* l : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
        on(l, &QComboBox::activated, this, [this, l](int) { DBLookupComboBoxDropDown(l); });
}

// ---------------------------------------------------------------- transport document

void TF_Entidade2_Transportadora::HabilitaConhecimento(bool h)
{
    // Only controls change in this method; the row's fields are written by
    // chkGerarConhecimentoTransporteClick.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtSerie, edtSituacaoTributariaPisCofins, edtAliquotaPis, edtAliquotaCofins, edtRTNRC})
        Pinta(w, h);
    ckbUtilizaSerieForaDoEstado->setEnabled(h);
    btnPesquisaSituacaoTributariaPisCofins->setEnabled(h);
    pnlBotoesSeguro->setEnabled(h);
    pnlBotoesConfigEmpresa->setEnabled(h);
    // The menu's actions are separate from the buttons above and have to be switched one by one; a
    // grid without a popSeguro menu is skipped.
    if (auto* menu = Seguros.Grade->findChild<QMenu*>(QStringLiteral("popSeguro")))
        for (QAction* a : menu->actions())
            a->setEnabled(h);
    // The out-of-state series needs both switches: with the document on and its own box unticked
    // it stays disabled.
    Pinta(edtSerieForaEstado, h && ckbUtilizaSerieForaDoEstado->isChecked());
}

void TF_Entidade2_Transportadora::chkGerarConhecimentoTransporteClick(QObject*)
{
    // While AcionaEventoChkBox is false this handler and ckbUtilizaSerieForaDoEstadoClick return
    // at once, so neither puts the row in edit or clears fields.
    if (!AcionaEventoChkBox)
        return;
    PoeEmEdicao();
    if (chkGerarConhecimentoTransporte->isChecked()) {
        HabilitaConhecimento(true);
        // HabilitaConhecimento touches controls only, so this call is what brings the stored
        // out-of-state flag in line with the box.
        ckbUtilizaSerieForaDoEstadoClick(ckbUtilizaSerieForaDoEstado);
        Campo("GERAR_CONHECIMENTO_TRANSPORTE")->SetAsInteger(1);
        // Only a NULL rate becomes 0; one already filled, such as 1.65, is kept.
        for (const char* c : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
            if (Campo(c)->IsNull())
                Campo(c)->SetAsFloat(0);
        return;
    }
    HabilitaConhecimento(false);
    // Untick first, then call the handler: it reads the box to decide that the flag becomes 0 and
    // the out-of-state series is cleared.
    ckbUtilizaSerieForaDoEstado->setChecked(false);
    ckbUtilizaSerieForaDoEstadoClick(ckbUtilizaSerieForaDoEstado);
    ckbUtilizaSerieForaDoEstado->setEnabled(false);
    Campo("GERAR_CONHECIMENTO_TRANSPORTE")->SetAsInteger(0);
    for (const char* c :
         {"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
        Campo(c)->Clear();
    // The RNTRC also depends on MDFE_GERAR: with that at 1 the number survives the switching off
    // of the transport document.
    if (Campo("MDFE_GERAR")->AsInteger() == 0)
        Campo("RNTRC")->Clear();
}

void TF_Entidade2_Transportadora::ckbUtilizaSerieForaDoEstadoClick(QObject*)
{
    if (!AcionaEventoChkBox)
        return;
    PoeEmEdicao();
    const bool marcado = ckbUtilizaSerieForaDoEstado->isChecked();
    Pinta(edtSerieForaEstado, marcado);
    Campo("UTILIZA_SERIE_TRAN_FORA_ESTADO")->SetAsInteger(marcado ? 1 : 0);
    // A row whose flag is 0 keeps no out-of-state series behind.
    if (!marcado)
        Campo("SERIE_TRANSPORTE_FORA_ESTADO")->Clear();
}

// ---------------------------------------------------------------- subcontracting

namespace {

// The subcontract types by the radio group's item.
const char* const kTipos[] = {"CC", "CF", "CI", "CA"};

// The person-kind rules of the subcontract type: the items a kind may choose and what the group
// is set back to otherwise, with its message.
struct TRegraPessoa {
    const char* pessoa;
    // An initializer_list does not own its numbers; they stay valid here because the table lives
    // at namespace scope for the whole run.
    std::initializer_list<int> permitidos;
    int volta;      // the item set back to
    int voltaSeCI;  // ... when the row's stored type is "CI" (-1: as volta)
    const char* mensagem;
};

// A kind of person not listed here has no restriction. Item 3 is in neither list, so with
// validation on both "J" and "F" are turned back from it.
const TRegraPessoa kRegrasPessoa[] = {
    {"J", {1}, 1, -1, "Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - Carta Frete."},
    {"F",
     {0, 2},
     0,
     2,
     "Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - Conta Corrente e CIOT Manual."},
};

// The default ledger item an allowed item takes when the row has none, and the configured
// company and species of its payable title.
struct TPadraoSubcontrato {
    int item;
    const char* empenho;
    const char* empresa;
    const char* especie;
};

// Items 0 and 3 have no entry: PadraoDo returns null for them and no ledger item, company or
// species is proposed.
const TPadraoSubcontrato kPadroes[] = {
    {1, "CTE_CODIGO_EMPENHO_CF", "CTE_EMPRESA_TITULO_CF", "CTE_ESPECIE_TITULO_CF"},
    {2, "CTE_CODIGO_EMPENHO_CIOT", "CTE_EMPRESA_TITULO_CIOT", "CTE_ESPECIE_TITULO_CIOT"},
};

const TPadraoSubcontrato* PadraoDo(int item)
{
    for (const TPadraoSubcontrato& p : kPadroes)
        if (p.item == item)
            return &p;
    return nullptr;
}

}  // namespace

// Returns true when the choice stands. The rules apply only to a carrier marked as subcontracted
// with CTE_VALIDA_CAD_SUBCONTRATADO at 1. On false the group has already been set back and the
// message shown, so the caller must stop there.
bool TF_Entidade2_Transportadora::ValidaTipoSubcontratacao(int index)
{
    auto config = [this](const char* c) { return Q_ConfigTavro->FieldByName(QString::fromLatin1(c)); };
    if (!cbxSubcontratado->isChecked() || config("CTE_VALIDA_CAD_SUBCONTRATADO")->AsInteger() != 1)
        return true;
    const QString pessoa = TipoPessoa();
    for (const TRegraPessoa& r : kRegrasPessoa) {
        if (pessoa != QLatin1String(r.pessoa))
            continue;
        if (std::find(r.permitidos.begin(), r.permitidos.end(), index) != r.permitidos.end()) {
            const TPadraoSubcontrato* p = PadraoDo(index);
            // The default never replaces a ledger item already in the row, though "0" counts as
            // none. The exit handler is called by hand because setting the field in code does not
            // leave the edit.
            if (p && EmEdicao() && VazioOuZero(Campo("CODIGO_EMPENHO_PAGAR")) && !config(p->empenho)->IsNull()) {
                Campo("CODIGO_EMPENHO_PAGAR")->SetValue(config(p->empenho)->Value());
                dbeContaContabilPagExit(nullptr);
            }
            return true;
        }
        // OldValue gives the type as stored, whatever the click has already put in the field. For
        // an "F" carrier that picks item 3, a stored "CI" leads back to item 2 and a stored "CC"
        // to item 0.
        const bool ci = r.voltaSeCI >= 0 && Campo("TIPO_SUBCONTRATACAO")->OldValue().toString() == QLatin1String("CI");
        rdgTipoSubcontrato->SetItemIndex(ci ? r.voltaSeCI : r.volta);
        MessageDlg(QString::fromUtf8(r.mensagem), MsgKind::Information, kOK);
        return false;
    }
    return true;
}

bool TF_Entidade2_Transportadora::PreencheDadosSubcontratacao()
{
    const TPadraoSubcontrato* p = PadraoDo(rdgTipoSubcontrato->ItemIndex());
    if (!p)
        return false;
    TField* empresa = Q_ConfigTavro->FieldByName(QString::fromLatin1(p->empresa));
    TField* especie = Q_ConfigTavro->FieldByName(QString::fromLatin1(p->especie));
    // Company and species are filled as a pair: if either is missing in the configuration, or
    // either is already in the row, neither is touched.
    if (empresa->IsNull() || especie->IsNull() || !Campo("EMPRESA_LOCAL_PAGAR")->IsNull() ||
        !Campo("CODIGO_ESPECIE")->AsString().isEmpty())
        return false;
    // At creation or show a browsed row is left as stored.
    if (!EmEdicao())
        return false;
    Campo("EMPRESA_LOCAL_PAGAR")->SetValue(empresa->Value());
    dbeEmpresaLocalPagExit(nullptr);
    // The configuration keeps the species by its sequential id while the row's field takes the
    // code, hence the lookup between them.
    Campo("CODIGO_ESPECIE")
        ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIN.ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"),
                              QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QString(), especie->Value()));
    dbeEspecieTituloPagExit(nullptr);
    return false;
}

void TF_Entidade2_Transportadora::HabilitaTituloPagar(bool h)
{
    for (TDBEdit* e : {dbeEmpresaLocalPag, dbeEspecieTituloPag, dbeContaContabilPag}) {
        e->SetReadOnly(!h);
        // NoFocus keeps a read-only edit out of reach of both Tab and the mouse; StrongFocus
        // restores both.
        e->setFocusPolicy(h ? Qt::StrongFocus : Qt::NoFocus);
        e->setStyleSheet(h ? kBranco : kFaceBotao);
    }
    for (QToolButton* b : {btnPesquisaEmpresaLocalPag, btnPesquisaEspecieTituloPag, btnPesquisaContaContabilPag})
        b->setEnabled(h);
}

void TF_Entidade2_Transportadora::cbxSubcontratadoClick(QObject*)
{
    if (cbxSubcontratado->isChecked()) {
        rdgTipoSubcontrato->setEnabled(true);
        // A type is proposed only when none is stored and validation is on: "CF" for "J" and "CC"
        // for the others, the same items 1 and 0 that kRegrasPessoa falls back to.
        if (EmEdicao() && Campo("TIPO_SUBCONTRATACAO")->AsString().isEmpty() &&
            Q_ConfigTavro->FieldByName(QStringLiteral("CTE_VALIDA_CAD_SUBCONTRATADO"))->AsInteger() == 1)
            Campo("TIPO_SUBCONTRATACAO")
                ->SetAsString(TipoPessoa() == QLatin1String("J") ? QStringLiteral("CF") : QStringLiteral("CC"));
    } else {
        rdgTipoSubcontrato->setEnabled(false);
        if (EmEdicao()) {
            // Unticking drops the payable title, the card, the bearer and the type together, so
            // nothing of the subcontract remains in a row being edited.
            for (const char* c : {"EMPRESA_LOCAL_PAGAR",
                                  "CODIGO_ESPECIE",
                                  "ESPECIE_TITULO_PAGAR",
                                  "CODIGO_EMPENHO_PAGAR",
                                  "DESCRICAO_LOCAL_PAGAR",
                                  "DESCRICAO_ESPECIE_TITULO",
                                  "DESCRICAO_EMPENHO",
                                  "CODIGO_BANCO",
                                  "NUMERO_CARTAO",
                                  "NUMERO_CONTROLE",
                                  "STATUS",
                                  "PORTADOR_CPF",
                                  "PORTADOR_RG",
                                  "PORTADOR_NOME",
                                  "PORTADOR_DATA_NASCIMENTO",
                                  "RESIDE_DESDE",
                                  "TIPO_CARTAO",
                                  "OPERADORA_CELULAR",
                                  "TIPO_PROPRIEDADE",
                                  "TIPO_SUBCONTRATACAO"})
                Campo(c)->Clear();
            for (TDBLookupComboBox* l : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3})
                l->setCurrentIndex(-1);
        }
    }
    // Runs last on both paths, as it reads the group's item after the type has been proposed or
    // cleared.
    rdgTipoSubcontratoClick(rdgTipoSubcontrato);
}

void TF_Entidade2_Transportadora::rdgTipoSubcontratoClick(QObject*)
{
    const int i = rdgTipoSubcontrato->ItemIndex();
    // A refused choice ends here, leaving the title edits and the card group to the item set back.
    if (!ValidaTipoSubcontratacao(i))
        return;
    if (i != 0) {
        HabilitaTituloPagar(true);
        PreencheDadosSubcontratacao();
    } else {
        // Item 0 ("CC") takes no payable title, so its edits are closed and, in edit mode, the
        // company, species and ledger item are emptied.
        HabilitaTituloPagar(false);
        if (EmEdicao())
            for (const char* c : {"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
                                  "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO"})
                Campo(c)->Clear();
    }
    gbCartao->setVisible(i == 3);
}

void TF_Entidade2_Transportadora::PageControl2Changing(QObject*, bool&)
{
    // Locked before anything else, so the bearer's edits stay closed while browsing and for a
    // carrier that is its own bearer.
    for (TDBEdit* e : {EDTPortador_CPF, EDTPortador_RG, EDTPortador_Nome})
        e->setEnabled(false);
    if (!EmEdicao())
        return;
    // Anyone but a "J" is taken as the card's bearer: CPF, RG and name are copied again from the
    // entity at each page change in edit mode. For a "J" they are typed, so the edits are opened
    // below.
    if (TipoPessoa() != QLatin1String("J")) {
        const std::pair<TDBEdit*, const char*> copia[] = {
            {EDTPortador_CPF, "CPF_CNPJ"}, {EDTPortador_RG, "NUMERO_RG"}, {EDTPortador_Nome, "NOME"}};
        for (const auto& [e, coluna] : copia)
            e->Field()->SetAsString(F_Entidade2_Detalhe->qryEntidade->FieldByName(QString::fromLatin1(coluna))->AsString());
        return;
    }
    for (TDBEdit* e : {EDTPortador_CPF, EDTPortador_RG, EDTPortador_Nome})
        e->setEnabled(true);
}

void TF_Entidade2_Transportadora::PageControlFreteChanging(QObject*, bool&)
{
    // This only shows the group; hiding it is left to rdgTipoSubcontratoClick.
    if (rdgTipoSubcontrato->ItemIndex() == 3)
        gbCartao->setVisible(true);
}

void TF_Entidade2_Transportadora::DBLookupComboBoxDropDown(QObject*)
{
    PoeEmEdicao();
}

// ---------------------------------------------------------------- notice e-mail and monitoring fee

void TF_Entidade2_Transportadora::controlaCheckEnvEmail()
{
    const bool marcado = ckbEnviarEmailTransp->isChecked();
    // Read-only state, colour, focus and button all follow the box, so they have to change
    // together.
    edtAutoTextoTransp->SetReadOnly(!marcado);
    edtAutoTextoTransp->setStyleSheet(marcado ? kBranco : kFaceBotao);
    edtAutoTextoTransp->setFocusPolicy(marcado ? Qt::StrongFocus : Qt::NoFocus);
    btnAutoTextoTransp->setEnabled(marcado);
    if (!marcado)
        edtAutoTextoTransp->setText(QString());
}

void TF_Entidade2_Transportadora::ckbEnviarEmailTranspClick(QObject*)
{
    controlaCheckEnvEmail();
}

void TF_Entidade2_Transportadora::CbDescontarTaxaMonitoramentoClick(QObject*)
{
    // Reads the field and not the box, so the tick must have reached the row as 1 by the time this
    // runs.
    const bool marcado = Campo("DESCONTAR_TAXA_MONITORAMENTO")->AsInteger() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{EdTaxaMonitoramento, RgFormaDesconto, cbComestivel, cbNaoComestivel})
        w->setEnabled(marcado);
    if (marcado)
        return;
    // Unticking these boxes and clearing the fee wait for edit mode; on a browsed row the controls
    // are only disabled.
    for (TDBCheckBox* c : {cbComestivel, cbNaoComestivel})
        if (c->isChecked() && EmEdicao())
            c->SetChecked(false);
    if (EmEdicao())
        Campo("TAXA_MONITORAMENTO")->Clear();
}
