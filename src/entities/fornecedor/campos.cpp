// The supplier screen's controls: the header, the tool bar's purchase block, the ten tabs in their
// order, the bindings of the row's tabs ("Informações", "Fiscal", "Índices de desempenho") as one
// table, their radio groups as another, and the read-only block history.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "framework/fw_controls.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

using entities::TLigacao;
using Tipo = entities::TTipoLigacao;

// The bindings of "Informações", by the panel they sit in.
const TLigacao kInformacoes[] = {
    {"informacoes", "dbeCGCMatriz", "CGC_MATRIZ", "CNPJ da Matriz", Tipo::Maiusculas},
    {"informacoes", "dbeVendedor", "NOME_VENDEDOR", "Vendedor", Tipo::Maiusculas},
    {"banco", "dbeBanco", "CODIGO_BANCO", "Banco", Tipo::Maiusculas, "DBTextBanco", "DESCRICAO_BANCO", "sbPesquisaBanco"},
    {"banco", "dbeAgencia", "CODIGO_AGENCIA", "Agência", Tipo::Maiusculas},
    {"banco", "dbeDigitoAgencia", "DIGITO_AGENCIA", "Digito", Tipo::Maiusculas},
    {"banco", "dbeConta", "CONTA_CORRENTE_FORNECEDOR", "Conta", Tipo::Maiusculas},
    {"banco", "dbeDigitoConta", "DIGITO_CONTA_CORRENTE", "Digito", Tipo::Maiusculas},
    {"compra", "DBEdit26", "ID_LAYOUT_ORDEM_COMPRA", "Layout da Ordem de Compra", Tipo::Edit, "DBText26", "LAYOUT_ORDEM_COMPRA",
     "b_layout"},
    {"compra", "DBEdit31", "CODIGO_TIPO_FORNECEDOR", "Tipo", Tipo::Edit, "DBText31", "DESCRICAO", "b_Tipo"},
    {"panel8", "dbeOrgaoEmissorRG", "ORGAO_EMISSOR_RG", "Orgão Emissor RG", Tipo::Maiusculas},
    {"panel8", "dbeInscricaoINSS", "NUMERO_INSCRICAO_INSS", "Número Inscrição INSS", Tipo::Edit},
    {"prazo", "DBCheckBox_PrazoFixo", "SUJEITO_PRAZO_FIXO_VECTO", "Sujeito a Prazos Fixos para Vencimentos", Tipo::Marca},
    {"sefip", "dbeCBO", "CBO", "CBO", Tipo::Edit},
};
// The marks of "Fiscal".
const TLigacao kFiscal[] = {
    {"fiscal", "DBCheckBox_RetencaoIVA", "SUJEITO_RETENCAO_IVA", "Sujeito a Retenção IVA", Tipo::Marca},
    {"fiscal", "DBCheckBox_Liminar", "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
     "Possui liminar sobre \"Exclusão do ICMS e FECP da base de cálculo de PIS/COFINS\"", Tipo::Marca},
    {"fiscal", "DBCheckBox_Previdencia", "PREVIDENCIA_SOBRE_RECEITA_BRU",
     "Contribuinte da \"Contribuição Previdenciaria sobre a Receita Bruta\"", Tipo::Marca},
};
// The indices and the credit marks of "Índices de desempenho".
const TLigacao kDesempenho[] = {
    {"indices", "dbePrecoJusto", "PRECO_JUSTO", "Preço Justo", Tipo::Numero},
    {"indices", "dbeQualidade", "QUALIDADE", "Qualidade", Tipo::Numero},
    {"indices", "dbePontualidade", "PONTUALIDADE", "Pontualidade", Tipo::Numero},
    {"indices", "dbeAtendimento", "ATENDIMENTO", "Atendimento", Tipo::Numero},
    {"indices", "dbeIndiceDesempenho", "INDICE_DESEMPENHO", "Total", Tipo::SoLeitura},
    {"credito", "DBCheckBox_ChequeDevolvido", "CHEQUE_DEVOLVIDO", "Cheque Devolvido", Tipo::Marca},
    {"credito", "DBCheckBox_ChequeRoubado", "CHEQUE_ROUBADO", "Cheque Roubado", Tipo::Marca},
    {"credito", "DBCheckBox_Protesto", "PROTESTO", "Protesto", Tipo::Marca},
    {"credito", "DBCheckBox_AcaoJudicial", "ACAO_JUDICIAL", "Ação Judicial", Tipo::Marca},
    {"credito", "DBCheckBox_PontualidadePagtos", "PONTUALIDADE_PAGTOS", "Pontualidade Pagamento", Tipo::Marca},
};

// A radio group of the row: its group, name, caption, column, columns of buttons, items and values.
struct TGrupoRadio {
    const char* grupo;
    // Object name under which the tab builders look the group up later to place it.
    const char* nome;
    const char* titulo;
    // Column of the supplier row that holds the value of the chosen button.
    const char* coluna;
    int colunas;
    // Captions in button order, running parallel to valores: both lists need the same length and
    // order.
    QStringList itens;
    // The value stored for the item at the same position. In the payment group, "PIX" is the third
    // item and stores the third value, "P".
    QStringList valores;
};

// The groups of all tabs in one table, built on the first call and handed out by reference.
// criaInformacoes creates every one of them; criaFiscal and criaDesempenho only fetch theirs by
// name and place them.
const std::vector<TGrupoRadio>& GruposRadio()
{
    // Item positions can matter outside this table: HabilitaCamposSanitarios recognises a
    // raw-material supplier by index 1 of "rdgTipoFornecedor". Stored values belong to existing
    // rows, so captions may change more freely than values.
    static const std::vector<TGrupoRadio> grupos = {
        {"pagamento",
         "rdgFormaPagamento",
         "Forma de Pagamento",
         "FORMA_LANCAMENTO",
         3,
         {QStringLiteral("Depósito"), QStringLiteral("Boleto Bancário"), QStringLiteral("PIX")},
         {QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("P")}},
        {"pix",
         "rdgTipoChavePix",
         "Tipo Chave Pix",
         "TIPO_CHAVE",
         4,
         {QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Chave Aleatória")},
         {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}},
        {"cotacao",
         "rdgFormaEnvioCotacao",
         "Formato Envio Cotação",
         "FORMA_ENVIO_COTACAO",
         3,
         {QStringLiteral("Impresso"), QStringLiteral("E-mail"), QStringLiteral("Web")},
         {QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("W")}},
        {"tipo",
         "rdgTipoFornecedor",
         "Tipo Fornecedor",
         "TIPO_FORNECEDOR",
         2,
         {QStringLiteral("Material"), QStringLiteral("Matéria-Prima")},
         {QStringLiteral("M"), QStringLiteral("P")}},
        {"tipo",
         "rdgSituacao",
         "Situação",
         "SITUACAO",
         2,
         {QStringLiteral("Ativo"), QStringLiteral("Inativo")},
         {QStringLiteral("A"), QStringLiteral("I")}},
        {"tipo",
         "rdgTipoConta",
         "Tipo de Conta",
         "TIPO_CONTA",
         2,
         {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
         {QStringLiteral("1"), QStringLiteral("2")}},
        {"difal",
         "rdgFormaCalculoDifal",
         "Forma Cálculo Difal",
         "FORMA_CALCULO_DIFAL",
         2,
         {QStringLiteral("Base Única (Por Fora)"), QStringLiteral("Base Dupla (Por Dentro)")},
         {QStringLiteral("U"), QStringLiteral("D")}},
        {"balanco",
         "rdgBalancoAtual",
         "Balanço Atual",
         "BALANCO_ATUAL",
         1,
         {QStringLiteral("Bom"), QStringLiteral("Ruim"), QStringLiteral("Ótimo")},
         {QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("O")}},
        {"balanco",
         "rdgBalancoUltimo",
         "Último Balanço",
         "BALANCO_ULTIMO",
         1,
         {QStringLiteral("Bom"), QStringLiteral("Ruim"), QStringLiteral("Ótimo")},
         {QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("O")}},
        {"balanco",
         "rdgBalancoPenultimo",
         "Penúltimo Balanço",
         "BALANCO_PENULTIMO",
         1,
         {QStringLiteral("Bom"), QStringLiteral("Ruim"), QStringLiteral("Ótimo")},
         {QStringLiteral("B"), QStringLiteral("R"), QStringLiteral("O")}},
    };
    return grupos;
}

// The kit's form with the screen's narrow margins.
QFormLayout* FormularioEstreito(QWidget* pai)
{
    QFormLayout* f = entities::Formulario(pai);
    f->setContentsMargins(4, 4, 4, 4);
    return f;
}

}  // namespace

// Builds the screen from top to bottom: tool bar, header, tabs, then the content of each tab. The
// pages must exist before their builders run, and the builders depend on one another as noted
// below.
void TF_Entidade2_Fornecedor::criaControles()
{
    // The tool bar: the purchase block after a divider, before the bar's closing stretch.
    auto* barra = static_cast<QBoxLayout*>(ToolBar1->layout());
    auto* divisor = new QFrame(ToolBar1);
    divisor->setObjectName(QStringLiteral("Divisor_Bloqueio"));
    divisor->setFrameShape(QFrame::VLine);
    // The last item of the bar is its stretch, so count() - 1 is the place just before it. With
    // five items the divider goes in at index 4 and the stretch moves to 5.
    barra->insertWidget(barra->count() - 1, divisor);
    b_bloquear = framework::NovoSpeedButton(ToolBar1, "b_bloquear", QStringLiteral("&Bloquear Compra"));
    b_bloquear->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    // Takes the button out of its current place in the layout so that it can be put in again
    // before the stretch. The widget itself remains a child of ToolBar1. In a bar of five items,
    // now six with the divider, it lands at index 5, right after the divider.
    barra->removeWidget(b_bloquear);
    barra->insertWidget(barra->count() - 1, b_bloquear);
    ui::on(b_bloquear, &QToolButton::clicked, this, [this](bool) { b_bloquearClick(b_bloquear); });
    // The header: the entity of the detail screen.
    FormLayout->addWidget(CriaCabecalho(this)->parentWidget());

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The address of the member, the object name and the caption of each page, in the order of the
    // tabs.
    const entities::TAba abas[] = {
        {&tsInformacoes, "tsInformacoes", "Informações"},
        {&tbsRecebimento, "tbsRecebimento", "Recebimento"},
        {&TabFiscal, "TabFiscal", "Fiscal"},
        {&tsDesenpenho, "tsDesenpenho", "Índices de desempenho"},
        {&tsFornecimento, "tsFornecimento", "Fornecimento"},
        {&tsContabilidade, "tsContabilidade", "Contabilidade"},
        {&tsHistBloqueio, "tsHistBloqueio", "Histórico de bloqueio"},
        {&tsOcorrencia, "tsOcorrencia", "Ocorrência"},
        {&tsArmazem, "tsArmazem", "Armazém"},
        {&TabSheet1, "TabSheet1", "Contas Bancárias"},
    };
    // Fills the page members through the addresses in the table, so it must run before the
    // builders below, which receive those members.
    CriaAbas(PageControl1, abas);
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
    FormLayout->addWidget(PageControl1, 1);

    // Has to be the first builder, because it creates the radio groups of the whole screen.
    // criaRecebimento hooks the supplier type group, and criaFiscal and criaDesempenho place
    // groups that would otherwise not be found.
    criaInformacoes(tsInformacoes);
    criaRecebimento(tbsRecebimento);
    criaFiscal(TabFiscal);
    criaDesempenho(tsDesenpenho);
    criaFornecimento(tsFornecimento);
    criaContabilidade(tsContabilidade);
    criaHistorico(tsHistBloqueio);
    criaOcorrencia(tsOcorrencia);
    criaArmazem(tsArmazem);
    criaContasBancarias(TabSheet1);
    // Looked up only now because the edit is created by criaInformacoes.
    FirstTabField = Controle(QStringLiteral("dbeCGCMatriz"));
}

// Works in two passes: it first creates every panel, bound control and radio group, and then
// arranges them in rows from top to bottom.
void TF_Entidade2_Fornecedor::criaInformacoes(QWidget* aba)
{
    auto* v = static_cast<QVBoxLayout*>(aba->layout());
    // Both maps are keyed by the group name in the first column of kInformacoes. A group used
    // there needs a panel registered here, or its controls would have no form to go to.
    QHash<QString, QWidget*> paineis;
    QHash<QString, QFormLayout*> formularios;
    // Registers a widget under its group and gives it a form, so the two maps always hold the same
    // keys.
    auto painel = [&](const char* grupo, QWidget* w) {
        paineis.insert(QString::fromLatin1(grupo), w);
        formularios.insert(QString::fromLatin1(grupo), FormularioEstreito(w));
    };
    // These four panels are reached only through the map; the next two are also kept in members.
    for (const char* g : {"informacoes", "banco", "compra", "prazo"})
        painel(g, new QWidget(aba));
    Panel8 = new QWidget(aba);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    painel("panel8", Panel8);
    gbSEFIP = new QGroupBox(QStringLiteral("SEFIP"), aba);
    gbSEFIP->setObjectName(QStringLiteral("gbSEFIP"));
    painel("sefip", gbSEFIP);
    // Sends each binding to the form of its group: "dbeBanco" carries the group "banco" and ends
    // up in the bank panel. The findChild calls below work only after this step.
    entities::LigaGrupos(formularios, kInformacoes, dsFornecedor, nullptr, nullptr);
    // The result is used without a test, as are the lookups that follow, so the names must match
    // those in kInformacoes.
    auto* banco = findChild<TDBEdit*>(QStringLiteral("dbeBanco"));
    banco->setMaximumWidth(60);
    banco->setMaxLength(3);
    for (const char* d : {"dbeDigitoAgencia", "dbeDigitoConta"})
        findChild<TDBEdit*>(QString::fromLatin1(d))->setMaxLength(10);
    findChild<QWidget*>(QStringLiteral("DBCheckBox_PrazoFixo"))
        ->setToolTip(QStringLiteral(
            "Os vencimentos dos títulos gerados através de Nota Entrada serão ajustados conforme prazo fixo estabelecido"));
    // Creates the groups of the other tabs too. They start out here and move when another tab adds
    // them to its layout, since a Qt layout gives the widgets it takes to its own parent.
    for (const TGrupoRadio& r : GruposRadio())
        entities::CriaGrupo(aba, dsFornecedor, r.nome, r.titulo, r.coluna, r.itens, r.valores);
    // Fetched before criaPagamento, so the member is already set when that method runs.
    rdgTipoChavePix = findChild<TDBRadioGroup*>(QStringLiteral("rdgTipoChavePix"));
    // memChavePix must exist once this returns, because the Pix row below puts it into a form and
    // limits its height.
    criaPagamento();

    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(paineis.value(QStringLiteral("informacoes")), 1);
    linha1->addWidget(Controle(QStringLiteral("rdgFormaPagamento")), 1);
    v->addLayout(linha1);
    v->addWidget(paineis.value(QStringLiteral("banco")));
    auto* pix = new QHBoxLayout;
    pix->addWidget(rdgTipoChavePix, 1);
    // A small panel of its own gives the Pix key a caption and lets it share the row equally with
    // the key type group.
    auto* chave = new QWidget(aba);
    auto* fc = FormularioEstreito(chave);
    fc->addRow(QStringLiteral("Chave Pix"), memChavePix);
    // Caps the height so that the memo does not push the rows below it down.
    memChavePix->setMaximumHeight(48);
    pix->addWidget(chave, 1);
    v->addLayout(pix);
    auto* linha2 = new QHBoxLayout;
    // The stretch factors 2 and 1 give the purchase panel about two thirds of the spare width and
    // the quotation group one third.
    linha2->addWidget(paineis.value(QStringLiteral("compra")), 2);
    linha2->addWidget(Controle(QStringLiteral("rdgFormaEnvioCotacao")), 1);
    v->addLayout(linha2);
    v->addWidget(Panel8);
    auto* linha3 = new QHBoxLayout;
    // Equal factors share the row evenly among the three groups.
    for (const char* g : {"rdgTipoFornecedor", "rdgSituacao", "rdgTipoConta"})
        linha3->addWidget(Controle(QString::fromLatin1(g)), 1);
    v->addLayout(linha3);
    auto* linha4 = new QHBoxLayout;
    // Same 2 to 1 split as the purchase row.
    linha4->addWidget(paineis.value(QStringLiteral("prazo")), 2);
    linha4->addWidget(gbSEFIP, 1);
    v->addLayout(linha4);
    // Takes up the spare height, which keeps the rows together at the top of the tab.
    v->addStretch(1);
}

// Stacks the establishment lookup, the Difal group and the tax marks. It needs
// dsNaturezaEstabelecimento and the radio groups made by criaInformacoes.
void TF_Entidade2_Fornecedor::criaFiscal(QWidget* aba)
{
    auto* v = static_cast<QVBoxLayout*>(aba->layout());
    auto* topo = new QWidget(aba);
    auto* f = FormularioEstreito(topo);
    auto* natureza = new TDBLookupComboBox(topo);
    natureza->setObjectName(QStringLiteral("DBLookupComboBox_Natureza"));
    natureza->SetListSource(dsNaturezaEstabelecimento);
    // Here the row stores the code and the list shows the description, unlike the reception form
    // combo, which is bound to the text itself.
    natureza->SetKeyField(QStringLiteral("CODIGO"));
    natureza->SetListField(QStringLiteral("DESCRICAO"));
    natureza->SetDataSource(dsFornecedor);
    natureza->SetDataField(QStringLiteral("NATUREZA_ESTABELECIMENTO"));
    f->addRow(QStringLiteral("Natureza Estabelecimento"), natureza);
    v->addWidget(topo);
    // Adding the group to this layout moves it here from the "Informações" page where it was
    // created.
    v->addWidget(Controle(QStringLiteral("rdgFormaCalculoDifal")));
    auto* marcas = new QWidget(aba);
    // A map with a single form; its key must equal the group name used throughout kFiscal.
    entities::LigaGrupos({{QStringLiteral("fiscal"), FormularioEstreito(marcas)}}, kFiscal, dsFornecedor, nullptr, nullptr);
    v->addWidget(marcas);
    v->addStretch(1);
}

// Puts the indices and the credit marks side by side, with the three balance groups in a row
// underneath.
void TF_Entidade2_Fornecedor::criaDesempenho(QWidget* aba)
{
    auto* v = static_cast<QVBoxLayout*>(aba->layout());
    auto* linha = new QHBoxLayout;
    auto* indices = new QGroupBox(QStringLiteral("Índices"), aba);
    auto* credito = new QGroupBox(QStringLiteral("Crédito"), aba);
    // The two keys split kDesempenho between the boxes: its first five bindings go to "indices",
    // the other five to "credito".
    entities::LigaGrupos(
        {{QStringLiteral("indices"), FormularioEstreito(indices)}, {QStringLiteral("credito"), FormularioEstreito(credito)}},
        kDesempenho, dsFornecedor, nullptr, nullptr);
    // Sets the total apart from the four indices that can be edited.
    Controle(QStringLiteral("dbeIndiceDesempenho"))->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Only the bindings of kind Numero are listed, because the lookup asks for a TDBNumEdit and
    // does not test the result. "dbeIndiceDesempenho" is of the read-only kind and is left out.
    for (const char* n : {"dbePrecoJusto", "dbeQualidade", "dbePontualidade", "dbeAtendimento"})
        findChild<TDBNumEdit*>(QString::fromLatin1(n))->SetDecimals(2);
    linha->addWidget(indices, 1);
    linha->addWidget(credito, 1);
    v->addLayout(linha);
    auto* balancos = new QHBoxLayout;
    // The groups already exist, made by criaInformacoes; adding them to this row brings them over
    // to this tab.
    for (const char* g : {"rdgBalancoAtual", "rdgBalancoUltimo", "rdgBalancoPenultimo"})
        balancos->addWidget(Controle(QString::fromLatin1(g)), 1);
    v->addLayout(balancos);
    v->addStretch(1);
}

// Shows the rows of dsBloqueio in a grid, so that data source must be set up before the controls
// are built.
void TF_Entidade2_Fornecedor::criaHistorico(QWidget* aba)
{
    // Each pair is a dataset column and its heading; a column renamed in the query behind
    // dsBloqueio must be renamed here as well.
    DBGrid2 = entities::CriaGrade(aba, "DBGrid2", dsBloqueio,
                                  {{"DATA", "Data"}, {"MOTIVO", "Motivo"}, {"TIPO", "Tipo"}, {"USUARIO", "Usuário"}}, 150);
    // No closing stretch here, unlike the form tabs: the grid itself takes the whole height.
    static_cast<QVBoxLayout*>(aba->layout())->addWidget(DBGrid2, 1);
}
