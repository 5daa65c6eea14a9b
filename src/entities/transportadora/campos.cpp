// The carrier screen's controls: the top panel (the entity of the detail screen, the vehicle, the
// manager), then the pages "Frete Compra", "Frete Venda" ("Frete", "Subcontratação" with the card
// group), "Conhecimento de Transporte" ("Geral" with "Geral" and "Configuração por Empresa",
// "Seguro", "CND"), "Manifesto de Documentos Fiscais" and "Monitoramento Viagem". The bound
// controls are one table of bindings by group; the screen lays the groups out.

#include "entities/transportadora/u_entidade2_transportadora.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/ligacoes.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

using entities::TLigacao;
using Tipo = entities::TTipoLigacao;

// Each row reads by position: group, object name of the control, field, caption, kind, then
// optionally a description label, the field it shows and a search button. The edtGerente row, for
// one, joins CODIGO_GERENTE to lblNomeGerente, which shows NOME_GERENTE, and to btnGerente. Rows
// that stop early leave the last members null; edtAutoTextoTransp writes two nullptrs so that its
// button still lands in the eighth place. The group must be a name passed to Forma, and the object
// names are the keys achaControles searches by, so a rename has to be made in both places.
const TLigacao kLigacoes[] = {
    {"topo", "dbePlaca", "PLACA_VEICULO", "Placa", Tipo::Maiusculas},
    {"topo", "dbeUfPlaca", "UF_PLACA", "UF", Tipo::Maiusculas},
    {"topo", "dbeCapacidadeCarga", "CAPACIDADE_CARGA", "Capacidade Kg", Tipo::Numero},
    {"topo", "dbeCapacidadeM3", "CAPACIDADE_M3", "M3", Tipo::Numero},
    {"topo", "edtGerente", "CODIGO_GERENTE", "Gerente", Tipo::Edit, "lblNomeGerente", "NOME_GERENTE", "btnGerente"},
    {"compra", "DBEdit2", "ID_CALCULO_FRETE_COMPRA", "Método Cálculo", Tipo::Edit, "lblCalculoFreteCompra",
     "DESCRICAO_CALCULO_FRETE_COMPRA", "b_calculo_frete1"},
    {"ctrc", "DBCheckBox1", "GERA_CTRC", "Gerar CTRC no Fechamento do Frete", Tipo::Marca},
    {"ctrc", "DBEdit3", "ESPECIE", "Espécie", Tipo::Maiusculas},
    {"ctrc", "DBEdit4", "SERIE", "Série", Tipo::Maiusculas},
    {"ctrc", "DBEdit5", "SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria Entrada", Tipo::Edit, "lblCategoriaEntrada",
     "DESCRICAO_CATEGORIA", "b_categoria"},
    {"ctrc", "DBEdit6", "NATUREZA_OPERACAO_DE", "Natureza Dentro Estado", Tipo::Maiusculas, "lblNaturezaDe", "NOME_NATUREZA_DE",
     "b_natureza_de"},
    {"ctrc", "DBEdit7", "NATUREZA_OPERACAO_FE", "Natureza Fora Estado", Tipo::Maiusculas, "lblNaturezaFe", "NOME_NATUREZA_FE",
     "b_natureza_fe"},
    {"frete", "cbAceitaObsSubcontrato", "ACEITA_OBS_SUBCONTRATO", "Aceita Observação de Subcontrato", Tipo::Marca},
    {"email", "ckbEnviarEmailTransp", "ENVIAR_EMAIL_TRANSPORTADORA", "Enviar email para Transportadora", Tipo::Marca},
    {"email", "edtAutoTextoTransp", "ID_AUTO_TEXTO", "Auto Texto", Tipo::Edit, nullptr, nullptr, "btnAutoTextoTransp"},
    {"taxa", "CbDescontarTaxaMonitoramento", "DESCONTAR_TAXA_MONITORAMENTO", "Descontar Taxa de Monitoramento", Tipo::Marca},
    {"taxa", "EdTaxaMonitoramento", "TAXA_MONITORAMENTO", "Taxa de Monitoramento a Descontar", Tipo::Numero},
    {"produtos", "cbComestivel", "TIPO_COMESTIVEL", "Comestíveis", Tipo::Marca},
    {"produtos", "cbNaoComestivel", "TIPO_NAO_COMESTIVEL", "Não Comestíveis", Tipo::Marca},
    {"subcontrato", "cbxSubcontratado", "SUBCONTRATADO", "Subcontratado", Tipo::Marca},
    {"titulo", "dbeEmpresaLocalPag", "EMPRESA_LOCAL_PAGAR", "Empresa Local", Tipo::Maiusculas, "lblEmpresaLocalPag",
     "DESCRICAO_LOCAL_PAGAR", "btnPesquisaEmpresaLocalPag"},
    {"titulo", "dbeEspecieTituloPag", "CODIGO_ESPECIE", "Espécie Título", Tipo::Maiusculas, "lblEspecieTituloPag",
     "DESCRICAO_ESPECIE_TITULO", "btnPesquisaEspecieTituloPag"},
    {"titulo", "dbeContaContabilPag", "CODIGO_EMPENHO_PAGAR", "Conta Contábil", Tipo::Maiusculas, "lblContaContabilPag",
     "DESCRICAO_EMPENHO", "btnPesquisaContaContabilPag"},
    {"cartao", "dbeBanco", "CODIGO_BANCO", "Banco", Tipo::Edit, "lblBanco", "DESCRICAO_BANCO", "btnPesquisaBanco"},
    {"cartao", "DBEdit10", "NUMERO_CARTAO", "Número", Tipo::Maiusculas},
    {"cartao", "DBEdit12", "NUMERO_CONTROLE", "Número Controle", Tipo::Maiusculas},
    {"cartao", "lblStatus", "STATUS", "Status", Tipo::Texto},
    {"portador", "EDTPortador_CPF", "PORTADOR_CPF", "CPF", Tipo::Edit},
    {"portador", "EDTPortador_RG", "PORTADOR_RG", "RG", Tipo::Edit},
    {"portador", "EDTPortador_Nome", "PORTADOR_NOME", "Nome", Tipo::Edit},
    {"portador", "dtpPortadorNascimento", "PORTADOR_DATA_NASCIMENTO", "Data Nacimento", Tipo::Data},
    {"portador", "dtpResideDesde", "RESIDE_DESDE", "Reside desde", Tipo::Data},
    {"cte", "edtSerie", "SERIE_TRANSPORTE", "Série", Tipo::Maiusculas},
    {"cte", "edtSerieForaEstado", "SERIE_TRANSPORTE_FORA_ESTADO", "Série Fora do Estado", Tipo::Maiusculas},
    {"pis", "edtSituacaoTributariaPisCofins", "SITUACAO_TRIBUTARIA_PIS_COFINS", "Situação Tributária", Tipo::Edit,
     "lblSituacaoPisCofins", "DESC_SITUACAO_PIS_COFIS", "btnPesquisaSituacaoTributariaPisCofins"},
    {"pis", "edtAliquotaPis", "ALIQUOTA_PIS", "Alíquota PIS", Tipo::Numero},
    {"pis", "edtAliquotaCofins", "ALIQUOTA_COFINS", "Alíquota COFINS", Tipo::Numero},
    {"rntrc", "edtRTNRC", "RNTRC", "RNTRC", Tipo::Maiusculas},
    {"rntrc", "lblRntrcValidade", "RNTRC_DATA_VALIDADE", "Data Validade", Tipo::Texto},
    {"rntrc", "lblRntrcSituacao", "RNTRC_SITUACAO", "Situação", Tipo::Texto},
    {"mdfe", "edtRntrcManifesto", "RNTRC", "RNTRC", Tipo::Maiusculas},
    {"mdfe", "edtCategoriaPedido", "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", Tipo::Edit, "lblCategoriaPedido",
     "DESCRICAO_CATEGORIA_PEDIDO", "btnCategoriaPedido"},
    {"mdfe", "cbxMDFeAutomatico", "GERA_MDFE_AUTOMATICO", "Gerar Automaticamente MDFe no Faturamento", Tipo::Marca},
    {"monitoramento", "cbMonitoramento", "UTILIZA_SISTEMA_MONITORAMENTO",
     "Realizar Integração Automática com Sistema de Monitoramento", Tipo::Marca},
};

// The box comes back without a layout, and its parent owns it. The caller either puts a group's
// form straight on it, as for gbCTRC, or gives it a box layout first and puts the form on a widget
// inside, as for gbTaxaMonitoramento.
QGroupBox* Caixa(QWidget* pai, const char* nome, const QString& titulo)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// Sets up the list side of the combo: where the choices come from, which field is the key and
// which one is shown. The field that receives the chosen key is left to the caller, as
// criaAbaManifesto does with SetDataSource and SetDataField.
TDBLookupComboBox* Lista(QWidget* pai, const char* nome, TDataSource* lista, const char* chave, const char* mostra)
{
    auto* c = new TDBLookupComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->SetListSource(lista);
    // The list fields may carry accents, as "Código" and "Descrição" do, so they are read as
    // UTF-8. Read as Latin-1, the two bytes of "ó" would become two characters and the name would
    // no longer match. The object names are plain ASCII, where either conversion gives the same
    // text.
    c->SetKeyField(QString::fromUtf8(chave));
    c->SetListField(QString::fromUtf8(mostra));
    return c;
}

// A group of the bindings: its form on pai, kept by its name until the bindings fill it.
QFormLayout* Forma(QHash<QString, QFormLayout*>& grupos, const char* nome, QWidget* pai)
{
    QFormLayout* f = entities::Formulario(pai);
    // insert replaces the value of a key already there, so a group name used twice would lose the
    // first form and leave it without its bindings. The hash holds bare pointers and owns nothing;
    // the forms live on after it goes out of scope at the end of criaControles.
    grupos.insert(QString::fromLatin1(nome), f);
    return f;
}

}  // namespace

// Builds in a fixed order: panel and pages first, which fill grupos with empty forms, then the
// bindings, then the member pointers, then the three lists. The data sources (DsqryTransportadora,
// DS_TipoCartao, DS_Operadora, DS_TipoPropriedade, dsTipoEmitente, DS_tipoTransportador,
// DS_SerieEmpresa) are handed to the controls as they stand at this moment, so they must be
// assigned before this runs.
void TF_Entidade2_Transportadora::criaControles()
{
    // The groups the bindings go into (a form each): each page makes its own; the one table binds
    // them all once the pages are made.
    QHash<QString, QFormLayout*> grupos;
    // Runs before the page control is added because both go into FormLayout, and the order of
    // adding is the order on the screen.
    criaTopo(grupos);
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each page lays itself out.
    const entities::TAba abas[] = {
        {&tsFreteCompra, "tsFreteCompra", "Frete Compra"},
        {&tsFreteVenda, "tsFreteVenda", "Frete Venda"},
        {&tsConhecimento, "tsConhecimento", "Conhecimento de Transporte"},
        {&tsManifesto, "tsManifesto", "Manifesto de Documentos Fiscais"},
        {&tsMonitoramento, "tsMonitoramento", "Monitoramento Viagem"},
    };
    // The table holds the addresses of the page members, so that this call can fill them in. The
    // five methods below use those pages as parents and hang layouts on them, so they cannot run
    // before it.
    CriaAbas(PageControl1, abas, true);
    FormLayout->addWidget(PageControl1, 1);

    criaAbaFreteCompra(grupos);
    criaAbaFreteVenda(grupos);
    criaAbaConhecimento(grupos);
    criaAbaManifesto(grupos);
    criaAbaMonitoramento(grupos);

    // The bindings, in their groups.
    entities::LigaGrupos(grupos, kLigacoes, DsqryTransportadora, nullptr, nullptr);
    // The edtAutoTextoTransp row of the table names no description label, so its label is made by
    // hand, as a plain QLabel with no field behind it. It takes the widget the "email" form sits
    // on as its parent. The row is added after the bindings because addRow appends at the bottom
    // of the form.
    lblAutoTextoTransp = new QLabel(grupos.value(QStringLiteral("email"))->parentWidget());
    lblAutoTextoTransp->setObjectName(QStringLiteral("lblAutoTextoTransp"));
    grupos.value(QStringLiteral("email"))->addRow(QString(), lblAutoTextoTransp);

    // The search goes by object name among the children of this screen, so it has to follow
    // LigaGrupos, which brings the controls of the table into being.
    achaControles();
    // Relies on tsConfigEmpresa, tsSeguro and tsCND, which criaAbaConhecimento obtained but left
    // without a layout.
    criaListasConhecimento();
    // dbePlaca gets its value in achaControles; taken any earlier, this would copy a pointer that
    // is not yet set.
    FirstTabField = dbePlaca;
}

// The top panel: the entity of the detail screen, the vehicle and the manager.
void TF_Entidade2_Transportadora::criaTopo(QHash<QString, QFormLayout*>& grupos)
{
    auto* topo = new QGroupBox(this);
    topo->setObjectName(QStringLiteral("pnlTopo"));
    auto* topoH = new QHBoxLayout(topo);
    auto* entidade = new QWidget(topo);
    auto* entidadeF = entities::Formulario(entidade);
    DBTextCodigo = new TDBText(entidade);
    DBTextCodigo->setObjectName(QStringLiteral("DBTextCodigo"));
    DBTextNome = new TDBText(entidade);
    DBTextNome->setObjectName(QStringLiteral("DBTextNome"));
    // These two texts read from the detail screen's dsEntidade, whereas the table is bound as a
    // whole to DsqryTransportadora, so they are bound by hand. When there is no detail screen they
    // are still created and laid out, but stay without a source.
    if (F_Entidade2_Detalhe) {
        DBTextCodigo->SetDataSource(F_Entidade2_Detalhe->dsEntidade);
        DBTextCodigo->SetDataField(QStringLiteral("CODIGO_ENTIDADE"));
        DBTextNome->SetDataSource(F_Entidade2_Detalhe->dsEntidade);
        DBTextNome->SetDataField(QStringLiteral("NOME"));
    }
    entidadeF->addRow(QStringLiteral("Código"), DBTextCodigo);
    entidadeF->addRow(QStringLiteral("Nome"), DBTextNome);
    topoH->addWidget(entidade, 1);
    auto* veiculo = new QWidget(topo);
    Forma(grupos, "topo", veiculo);
    topoH->addWidget(veiculo, 1);
    FormLayout->addWidget(topo);
}

// "Frete Compra": the method and the freight document generated at the freight's close.
void TF_Entidade2_Transportadora::criaAbaFreteCompra(QHash<QString, QFormLayout*>& grupos)
{
    auto* v = new QVBoxLayout(tsFreteCompra);
    auto* compra = new QWidget(tsFreteCompra);
    Forma(grupos, "compra", compra);
    v->addWidget(compra);
    auto* ctrc = Caixa(tsFreteCompra, "gbCTRC", QStringLiteral("CTRC"));
    Forma(grupos, "ctrc", ctrc);
    v->addWidget(ctrc);
    // The stretch takes the height left over, so the fields and the CTRC box stay together at the
    // top of the page.
    v->addStretch(1);
}

// "Frete Venda": "Frete" (the notice e-mail, the monitoring fee, the sales freight per company)
// and "Subcontratação" (its type, the payable title, the card and its bearer).
void TF_Entidade2_Transportadora::criaAbaFreteVenda(QHash<QString, QFormLayout*>& grupos)
{
    auto* vendaV = new QVBoxLayout(tsFreteVenda);
    PageControlFrete = new TPageControl(tsFreteVenda);
    PageControlFrete->setObjectName(QStringLiteral("PageControlFrete"));
    const entities::TAba abasFrete[] = {{&tsFrete, "tsFrete", "Frete"},
                                        {&tsSubcontratacao, "tsSubcontratacao", "Subcontratação"}};
    CriaAbas(PageControlFrete, abasFrete, true);
    vendaV->addWidget(PageControlFrete);
    {
        auto* v = new QVBoxLayout(tsFrete);
        // tsFrete already carries the vertical layout, and a widget takes one layout in Qt, so the
        // group's form needs a widget of its own. The same holds for the other forms that share a
        // page with something else.
        auto* frete = new QWidget(tsFrete);
        Forma(grupos, "frete", frete);
        v->addWidget(frete);
        auto* email = Caixa(tsFrete, "gbEmail", QStringLiteral("Aviso por e-mail"));
        Forma(grupos, "email", email);
        v->addWidget(email);
        auto* taxa = Caixa(tsFrete, "gbTaxaMonitoramento", QStringLiteral("Taxa de Monitoramento"));
        // The box stacks three things: the fields of the "taxa" group, the radio group and the box
        // of product types. That is why the form goes on taxaCampos and not on the box itself.
        auto* taxaV = new QVBoxLayout(taxa);
        auto* taxaCampos = new QWidget(taxa);
        Forma(grupos, "taxa", taxaCampos);
        taxaV->addWidget(taxaCampos);
        // Captions and stored values pair up by position: "Romaneio" stands for R and "Pedido" for
        // P in FORMA_DESCONTO. Adding or moving a choice means changing both lists alike.
        RgFormaDesconto = entities::CriaGrupo(taxa, DsqryTransportadora, "RgFormaDesconto", "Forma de Desconto", "FORMA_DESCONTO",
                                              {QStringLiteral("Romaneio"), QStringLiteral("Pedido")},
                                              {QStringLiteral("R"), QStringLiteral("P")});
        taxaV->addWidget(RgFormaDesconto);
        auto* produtos = Caixa(taxa, "gbTiposProdutos", QStringLiteral("Tipos de Produtos"));
        Forma(grupos, "produtos", produtos);
        taxaV->addWidget(produtos);
        v->addWidget(taxa);
        // The sales freight per company goes here.
        pnlFreteVenda = new QWidget(tsFrete);
        pnlFreteVenda->setObjectName(QStringLiteral("pnlFreteVenda"));
        new QVBoxLayout(pnlFreteVenda);
        v->addWidget(pnlFreteVenda, 1);
    }
    {
        auto* v = new QVBoxLayout(tsSubcontratacao);
        auto* sub = new QWidget(tsSubcontratacao);
        Forma(grupos, "subcontrato", sub);
        v->addWidget(sub);
        // The two lists must keep the same order, since the position alone ties a caption to its
        // code: the first pair is "Conta Corrente" with CC and the last "CIOT Automático" with CA.
        // Swapping entries in one list would store another type in TIPO_SUBCONTRATACAO than the
        // one the user picked.
        rdgTipoSubcontrato = entities::CriaGrupo(
            tsSubcontratacao, DsqryTransportadora, "rdgTipoSubcontrato", "Tipo Subcontratação", "TIPO_SUBCONTRATACAO",
            {QStringLiteral("Conta Corrente"), QStringLiteral("Carta Frete"), QStringLiteral("CIOT Manual"),
             QStringLiteral("CIOT Automático")},
            {QStringLiteral("CC"), QStringLiteral("CF"), QStringLiteral("CI"), QStringLiteral("CA")});
        v->addWidget(rdgTipoSubcontrato);
        auto* titulo = Caixa(tsSubcontratacao, "gbTituloPagar", QStringLiteral("Título a Pagar"));
        Forma(grupos, "titulo", titulo);
        v->addWidget(titulo);
        gbCartao = Caixa(tsSubcontratacao, "gbCartao", QStringLiteral("Cartão"));
        auto* cartaoV = new QVBoxLayout(gbCartao);
        PageControl2 = new TPageControl(gbCartao);
        PageControl2->setObjectName(QStringLiteral("PageControl2"));
        const entities::TAba abasCartao[] = {{&tsDadosCartao, "tsDadosCartao", "Dados do Cartão"},
                                             {&tsPortador, "tsPortador", "Portador"}};
        CriaAbas(PageControl2, abasCartao, true);
        // The pages of the card have nothing but their form, so it goes directly on tsDadosCartao
        // and tsPortador. The returned form is kept because the combos are not in kLigacoes and
        // get their rows by hand, before the bindings are made.
        QFormLayout* cartao = Forma(grupos, "cartao", tsDadosCartao);
        DBLookupComboBox1 = Lista(tsDadosCartao, "DBLookupComboBox1", DS_TipoCartao, "Código", "Descrição");
        cartao->addRow(QStringLiteral("Tipo"), DBLookupComboBox1);
        QFormLayout* portador = Forma(grupos, "portador", tsPortador);
        // The key field differs between these lists: the two on this page are keyed by "ID", the
        // card type by "Código". Each name must match a field of its own list source.
        DBLookupComboBox2 = Lista(tsPortador, "DBLookupComboBox2", DS_Operadora, "ID", "Descrição");
        DBLookupComboBox3 = Lista(tsPortador, "DBLookupComboBox3", DS_TipoPropriedade, "ID", "Descrição");
        portador->addRow(QStringLiteral("Operadora Celular"), DBLookupComboBox2);
        portador->addRow(QStringLiteral("Tipo Propriedade"), DBLookupComboBox3);
        cartaoV->addWidget(PageControl2);
        // With a stretch of 1 against the 0 of the closing spacer, the card group is the one that
        // grows when the page gets taller.
        v->addWidget(gbCartao, 1);
        v->addStretch(0);
    }
}

// "Conhecimento de Transporte": the switch, then "Geral" with "Geral" (series, PIS/COFINS,
// RNTRC) and "Configuração por Empresa", "Seguro" and "CND".
void TF_Entidade2_Transportadora::criaAbaConhecimento(QHash<QString, QFormLayout*>& grupos)
{
    auto* v = new QVBoxLayout(tsConhecimento);
    // A plain QCheckBox has no data source and no row in kLigacoes, so the bindings neither load
    // nor store its state; code has to do both. The same goes for ckbUtilizaSerieForaDoEstado
    // below and cbxGerarManifesto on the manifest page.
    chkGerarConhecimentoTransporte = new QCheckBox(QStringLiteral("Gerar Conhecimento de Transporte"), tsConhecimento);
    chkGerarConhecimentoTransporte->setObjectName(QStringLiteral("chkGerarConhecimentoTransporte"));
    v->addWidget(chkGerarConhecimentoTransporte);
    PageControlCTe = new TPageControl(tsConhecimento);
    PageControlCTe->setObjectName(QStringLiteral("PageControlCTe"));
    const entities::TAba abasCTe[] = {
        {&tsCTeGeral, "tsCTeGeral", "Geral"}, {&tsSeguro, "tsSeguro", "Seguro"}, {&tsCND, "tsCND", "CND"}};
    CriaAbas(PageControlCTe, abasCTe, true);
    v->addWidget(PageControlCTe, 1);
    // Page controls nest here: tsCTeGeral, filled by the call above, holds a second control whose
    // pages are tsGeral and tsConfigEmpresa. tsConfigEmpresa, tsSeguro and tsCND must be left
    // without a layout, because criaListasConhecimento installs one on each and Qt refuses a
    // second.
    auto* geralV = new QVBoxLayout(tsCTeGeral);
    PageControlGeral = new TPageControl(tsCTeGeral);
    PageControlGeral->setObjectName(QStringLiteral("PageControlGeral"));
    const entities::TAba abasGeral[] = {{&tsGeral, "tsGeral", "Geral"},
                                        {&tsConfigEmpresa, "tsConfigEmpresa", "Configuração por Empresa"}};
    CriaAbas(PageControlGeral, abasGeral, true);
    geralV->addWidget(PageControlGeral);
    auto* g = new QVBoxLayout(tsGeral);
    auto* cte = new QWidget(tsGeral);
    QFormLayout* cteF = Forma(grupos, "cte", cte);
    // Made as a child of cte, the widget under the group's form, and added while the form is still
    // empty, ahead of the two series edits that LigaGrupos puts in.
    ckbUtilizaSerieForaDoEstado =
        new QCheckBox(QStringLiteral("Série Específica para CTe's com  início de prestação fora do estado"), cte);
    ckbUtilizaSerieForaDoEstado->setObjectName(QStringLiteral("ckbUtilizaSerieForaDoEstado"));
    cteF->addRow(QString(), ckbUtilizaSerieForaDoEstado);
    g->addWidget(cte);
    auto* pis = Caixa(tsGeral, "gbPisCofins", QStringLiteral("PIS / COFINS"));
    Forma(grupos, "pis", pis);
    g->addWidget(pis);
    auto* rntrc = Caixa(tsGeral, "gbRntrc", QStringLiteral("RNTRC"));
    Forma(grupos, "rntrc", rntrc);
    g->addWidget(rntrc);
    g->addStretch(1);
}

// "Manifesto de Documentos Fiscais": the switch, the emitter and carrier types, the series per
// company.
void TF_Entidade2_Transportadora::criaAbaManifesto(QHash<QString, QFormLayout*>& grupos)
{
    auto* v = new QVBoxLayout(tsManifesto);
    cbxGerarManifesto = new QCheckBox(QStringLiteral("Gerar Manifesto Eletrônico de Documentos Fiscais"), tsManifesto);
    cbxGerarManifesto->setObjectName(QStringLiteral("cbxGerarManifesto"));
    v->addWidget(cbxGerarManifesto);
    auto* mdfe = new QWidget(tsManifesto);
    QFormLayout* f = Forma(grupos, "mdfe", mdfe);
    // Lookup combos are made by hand because a row of the table has no place for a list source.
    // The two here show DESCRICAO and write the chosen CODIGO into TIPO_EMITENTE and
    // TIPO_TRANSPORTADOR.
    cbxTipoEmitente = Lista(mdfe, "cbxTipoEmitente", dsTipoEmitente, "CODIGO", "DESCRICAO");
    cbxTipoEmitente->SetDataSource(DsqryTransportadora);
    cbxTipoEmitente->SetDataField(QStringLiteral("TIPO_EMITENTE"));
    dbTpTrnsp = Lista(mdfe, "dbTpTrnsp", DS_tipoTransportador, "CODIGO", "DESCRICAO");
    dbTpTrnsp->SetDataSource(DsqryTransportadora);
    dbTpTrnsp->SetDataField(QStringLiteral("TIPO_TRANSPORTADOR"));
    f->addRow(QStringLiteral("Tipo Emitente"), cbxTipoEmitente);
    f->addRow(QStringLiteral("Tipo Transportador"), dbTpTrnsp);
    v->addWidget(mdfe);
    auto* series = Caixa(tsManifesto, "gbSerieEmpresa", QStringLiteral("Série por Empresa"));
    auto* h = new QHBoxLayout(series);
    cxGridSerieEmpresa = new TDBGrid(series);
    cxGridSerieEmpresa->setObjectName(QStringLiteral("cxGridSerieEmpresa"));
    cxGridSerieEmpresa->SetDataSource(DS_SerieEmpresa);
    // Company and name are read-only, which leaves the series as the one column that can be typed
    // into. Companies come and go through the two buttons beside the grid.
    cxGridSerieEmpresa->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 80)->ReadOnly = true;
    cxGridSerieEmpresa->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 300)->ReadOnly = true;
    cxGridSerieEmpresa->AddColumn(QStringLiteral("SERIE_MDFE"), QStringLiteral("Série"), 80);
    // Called once, after the three columns and their flags are set, so that the grid takes them up
    // together.
    cxGridSerieEmpresa->ColumnsChanged();
    h->addWidget(cxGridSerieEmpresa, 1);
    // Created without a parent; addLayout below hands it to h, which then owns it.
    auto* botoes = new QVBoxLayout;
    B_IncluiSerieEmpresa = entities::NovoBotao(series, "B_IncluiSerieEmpresa", QStringLiteral("Inclui Empresa"));
    B_ExcluiSerieEmpresa = entities::NovoBotao(series, "B_ExcluiSerieEmpresa", QStringLiteral("Excluir Empresa"));
    botoes->addWidget(B_IncluiSerieEmpresa);
    botoes->addWidget(B_ExcluiSerieEmpresa);
    botoes->addStretch(1);
    h->addLayout(botoes);
    v->addWidget(series, 1);
}

// "Monitoramento Viagem".
void TF_Entidade2_Transportadora::criaAbaMonitoramento(QHash<QString, QFormLayout*>& grupos)
{
    auto* v = new QVBoxLayout(tsMonitoramento);
    auto* m = new QWidget(tsMonitoramento);
    Forma(grupos, "monitoramento", m);
    v->addWidget(m);
    v->addStretch(1);
}

// The bound controls the handlers name, found once bound, with their lengths and decimals.
void TF_Entidade2_Transportadora::achaControles()
{
    // findChild searches the whole tree under this screen and returns null when name or type does
    // not match. The helper must therefore suit the kind in the table: edit for Edit and
    // Maiusculas rows, num for Numero, marca for Marca, and botao for the names in the button
    // column. Several results are used at once below without a test, so a name changed in the
    // table alone would show up here as a null pointer.
    auto edit = [this](const char* nome) { return findChild<TDBEdit*>(QString::fromLatin1(nome)); };
    auto num = [this](const char* nome) { return findChild<TDBNumEdit*>(QString::fromLatin1(nome)); };
    auto marca = [this](const char* nome) { return findChild<TDBCheckBox*>(QString::fromLatin1(nome)); };
    auto botao = [this](const char* nome) { return findChild<QToolButton*>(QString::fromLatin1(nome)); };
    dbePlaca = edit("dbePlaca");
    DBEdit2 = edit("DBEdit2");
    DBCheckBox1 = marca("DBCheckBox1");
    DBEdit3 = edit("DBEdit3");
    DBEdit4 = edit("DBEdit4");
    DBEdit5 = edit("DBEdit5");
    DBEdit6 = edit("DBEdit6");
    DBEdit7 = edit("DBEdit7");
    b_calculo_frete1 = botao("b_calculo_frete1");
    b_categoria = botao("b_categoria");
    b_natureza_de = botao("b_natureza_de");
    b_natureza_fe = botao("b_natureza_fe");
    edtGerente = edit("edtGerente");
    btnGerente = botao("btnGerente");
    edtSerie = edit("edtSerie");
    edtSerieForaEstado = edit("edtSerieForaEstado");
    // Both series edits are limited to three characters, so the in-state and out-of-state series
    // accept the same length.
    edtSerie->setMaxLength(3);
    edtSerieForaEstado->setMaxLength(3);
    edtSituacaoTributariaPisCofins = edit("edtSituacaoTributariaPisCofins");
    btnPesquisaSituacaoTributariaPisCofins = botao("btnPesquisaSituacaoTributariaPisCofins");
    edtAliquotaPis = num("edtAliquotaPis");
    edtAliquotaCofins = num("edtAliquotaCofins");
    edtRTNRC = edit("edtRTNRC");
    // This edit and edtRntrcManifesto on the manifest page are bound to the same field, RNTRC, so
    // their limits of 8 must be kept equal; otherwise one page would accept a value the other
    // could not.
    edtRTNRC->setMaxLength(8);
    cbxSubcontratado = marca("cbxSubcontratado");
    dbeEmpresaLocalPag = edit("dbeEmpresaLocalPag");
    btnPesquisaEmpresaLocalPag = botao("btnPesquisaEmpresaLocalPag");
    dbeEspecieTituloPag = edit("dbeEspecieTituloPag");
    btnPesquisaEspecieTituloPag = botao("btnPesquisaEspecieTituloPag");
    dbeContaContabilPag = edit("dbeContaContabilPag");
    btnPesquisaContaContabilPag = botao("btnPesquisaContaContabilPag");
    dbeBanco = edit("dbeBanco");
    btnPesquisaBanco = botao("btnPesquisaBanco");
    DBEdit10 = edit("DBEdit10");
    DBEdit12 = edit("DBEdit12");
    lblStatus = findChild<TDBText*>(QStringLiteral("lblStatus"));
    EDTPortador_CPF = edit("EDTPortador_CPF");
    EDTPortador_RG = edit("EDTPortador_RG");
    EDTPortador_Nome = edit("EDTPortador_Nome");
    ckbEnviarEmailTransp = marca("ckbEnviarEmailTransp");
    edtAutoTextoTransp = edit("edtAutoTextoTransp");
    btnAutoTextoTransp = botao("btnAutoTextoTransp");
    CbDescontarTaxaMonitoramento = marca("CbDescontarTaxaMonitoramento");
    EdTaxaMonitoramento = num("EdTaxaMonitoramento");
    cbComestivel = marca("cbComestivel");
    cbNaoComestivel = marca("cbNaoComestivel");
    edtRntrcManifesto = edit("edtRntrcManifesto");
    edtRntrcManifesto->setMaxLength(8);
    edtCategoriaPedido = edit("edtCategoriaPedido");
    btnCategoriaPedido = botao("btnCategoriaPedido");
    cbxMDFeAutomatico = marca("cbxMDFeAutomatico");
    // Rates and the monitoring fee take two decimals, while the two capacities below take three.
    for (TDBNumEdit* n : {edtAliquotaPis, edtAliquotaCofins, EdTaxaMonitoramento})
        n->SetDecimals(2);
    // The capacity edits are looked up on the spot because nothing else in this method keeps them;
    // their names still have to match the "topo" rows.
    num("dbeCapacidadeCarga")->SetDecimals(3);
    num("dbeCapacidadeM3")->SetDecimals(3);
}

// The lists of the transport-document pages: series per company, insurance, certificates.
void TF_Entidade2_Transportadora::criaListasConhecimento()
{
    // Prepares a page as grid plus button panel. The panel is passed by reference so that the
    // member itself is set, and the row layout is returned empty: the caller adds the grid first
    // and the panel second, which puts the buttons on the right.
    auto lista = [](QWidget* aba, QWidget*& painel, const char* nome) {
        auto* h = new QHBoxLayout(aba);
        painel = new QWidget(aba);
        painel->setObjectName(QString::fromLatin1(nome));
        new QVBoxLayout(painel);
        // The panel sits inside a layout that already has margins; without this the buttons would
        // start lower than the top of the grid.
        painel->layout()->setContentsMargins(0, 0, 0, 0);
        return h;
    };
    {
        QHBoxLayout* h = lista(tsConfigEmpresa, pnlBotoesConfigEmpresa, "pnlBotoesConfigEmpresa");
        // The grid is kept in Series along with its source, so that BotoesLista below receives the
        // list with its grid in place. Seguros and CNDs follow the same steps.
        Series.Grade = entities::CriaGrade(tsConfigEmpresa, "cxgConfigEmpresa", Series.Fonte,
                                           {{"CODIGO_EMPRESA", "Empresa"},
                                            {"RAZAO_SOCIAL", "Razão Social"},
                                            {"SERIE_TRANSPORTE", "Série"},
                                            {"SERIE_TRANSPORTE_FORA_ESTADO", "Série Fora Estado"}},
                                           140);
        h->addWidget(Series.Grade, 1);
        h->addWidget(pnlBotoesConfigEmpresa);
    }
    {
        QHBoxLayout* h = lista(tsSeguro, pnlBotoesSeguro, "pnlBotoesSeguro");
        Seguros.Grade = entities::CriaGrade(tsSeguro, "grdSeguro", Seguros.Fonte,
                                            {{"ID_TRANSPORTADORA_SEGURO", "Código"},
                                             {"NOME_SEGURADORA", "Seguradora"},
                                             {"NUMERO_APOLICE", "Nº Apólice"},
                                             {"DATA_CONTRATO", "Data Contrato"},
                                             {"DATA_VALIDADE", "Data Validade"},
                                             {"VALOR_LIMITE_APOLICE", "Valor Garantia Apólice"},
                                             {"VALOR_LIMITE_FRACIONADO", "Valor Garantia Fracionado"},
                                             {"DATA_CRIACAO", "Data"},
                                             {"USUARIO_CRIACAO", "Usuário"}},
                                            110);
        // ColumnByField is used without a test, so both names must be among the columns given to
        // CriaGrade above. The format asks for digit grouping and two decimals on the two amounts.
        for (const char* c : {"VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO"})
            Seguros.Grade->ColumnByField(QString::fromLatin1(c))->DisplayFormat = QStringLiteral(",#0.00");
        h->addWidget(Seguros.Grade, 1);
        h->addWidget(pnlBotoesSeguro);
    }
    {
        QHBoxLayout* h = lista(tsCND, pnlBotoesCND, "pnlBotoesCND");
        CNDs.Grade = entities::CriaGrade(tsCND, "cxGridCND", CNDs.Fonte,
                                         {{"NUMERO", "Número"}, {"PROTOCOLO", "Protocolo"}, {"DATA_VALIDADE", "Validade"}}, 180);
        h->addWidget(CNDs.Grade, 1);
        h->addWidget(pnlBotoesCND);
    }
    // One set of captions serves the three lists, in the order add, change, delete, the same order
    // as the button names passed below. The ampersand marks the shortcut letter. Being static, the
    // array outlives this method, so a pointer to it stays valid.
    static const char* const kItensSerie[] = {"&Adiciona", "&Modifica", "&Exclui"};
    // Comes after lista has created the panels, and before the tooltips, which go through the
    // Adiciona, Modifica and Exclui buttons that this call sets in each list.
    entities::BotoesLista(
        Series, pnlBotoesConfigEmpresa,
        {"btnIncluirconfempresa", "btnAlterarconfempresa", "btnExcluirconfempresa", "popConfigEmpresa", kItensSerie});
    entities::BotoesLista(Seguros, pnlBotoesSeguro,
                          {"btnIncluirSeguro", "btnAlteraSeguro", "btnExcluiSeguro", "popSeguro", kItensSerie});
    entities::BotoesLista(CNDs, pnlBotoesCND, {"btnIncluirCND", "btnAlterarCND", "btnExcluiCND", "popCND", kItensSerie});
    // The captions are shared by the three lists, so the tooltips are what tells the user which
    // kind of record a button acts on.
    Series.Adiciona->setToolTip(QStringLiteral("Inclui Configuração por Empresa"));
    Series.Modifica->setToolTip(QStringLiteral("Altera Configuração por Empresa"));
    Series.Exclui->setToolTip(QStringLiteral("Exclui Configuração por Empresa"));
    Seguros.Adiciona->setToolTip(QStringLiteral("Inclui Seguro"));
    Seguros.Modifica->setToolTip(QStringLiteral("Altera Seguro"));
    Seguros.Exclui->setToolTip(QStringLiteral("Exclui Seguro"));
    CNDs.Adiciona->setToolTip(QStringLiteral("Inclui CND"));
    CNDs.Modifica->setToolTip(QStringLiteral("Altera CND"));
    CNDs.Exclui->setToolTip(QStringLiteral("Exclui CND"));
}
