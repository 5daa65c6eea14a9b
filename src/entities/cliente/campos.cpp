// The customer screen's controls: the pages, the data-aware controls of the row as one table of
// bindings, and the read-only tabs "Rede" and "Bloqueios".

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QGridLayout>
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

// One row per control: group, object name, column, caption and kind, then optionally the
// description text, its column and the search button. criaControles walks the table in order, so
// the order of rows within a group is their order on screen. The group must be a key of the map
// there, and some object names are tested or searched for in that function, so renaming a control
// here can mean changing code there. Names are read as Latin-1 and captions as UTF-8, so accents
// belong only in captions.
const TLigacao kLigacoes[] = {
    // "Dados pessoais"
    {"dados", "DBEdit5", "CGC", "CNPJ/CPF", Tipo::Inativo},
    {"dados", "DBEdit6", "INSCRICAO_ESTADUAL", "Insc. Estadual", Tipo::Inativo},
    {"dados", "dbeCNPJMatriz", "CGC_MATRIZ", "CNPJ da Matriz", Tipo::Maiusculas},
    {"dados", "dbeRegiaoVenda", "SEQUENCIAL_REGIAO_VENDA", "Região Venda", Tipo::Maiusculas, "DBText2", "DESCRICAO_REGIAO",
     "sbPesquisaRegiao"},
    {"dados", "DBEdit19", "CODIGO_SETOR_ENTREGA", "Setor Entrega", Tipo::Edit, "DBText6", "DESCRICAO_SETOR_ENTREGA", "b_Setor"},
    {"dados", "DBESEQUENCIAENTREGA", "SEQUENCIA_ENTREGA", "Sequência Entrega", Tipo::Maiusculas},
    {"dados", "edtRota", "ID_CIDADE_REGIAO", "Rota", Tipo::Maiusculas, "txtRota", "DESCRICAO_CIDADE_REGIAO", "btnRota"},
    {"dados", "dbeSuframa", "SUFRAMA", "Suframa", Tipo::Maiusculas},
    {"dados", "cxDBDateEdit1", "DATA_VALIDADE_SUFRAMA", "Validade Suframa", Tipo::Data},
    {"dados", "DBESITUACAO", "CODIGO_SITUACAO", "Situação", Tipo::Edit, "DBText4", "DESCRICAO_SITUACAO", "sbPesquisaSituacao"},
    {"dados", "DBCkbOrgaoPublico", "ORGAO_PUBLICO", "Órgão Público", Tipo::Marca},
    {"credito", "DBE_LimiteCliente", "LIMITE_CREDITO_AJUSTADO", "Limite de Crédito", Tipo::Edit},
    {"credito", "DBT_Situacao", "INFO_SITUACAO", "", Tipo::Texto},
    {"oculto", "dbeContato", "CONTATO", "Contato", Tipo::Maiusculas},
    {"oculto", "dbeCargoContato", "CARGO_CONTATO", "Cargo Contato", Tipo::Maiusculas},
    {"oculto", "DBEdit20", "CODIGO_TIPO_CADASTRO", "Tipo Cadastro", Tipo::Edit, "DBText7", "DESCRICAO_TIPO_CADASTRO",
     "b_tipo_cadastro"},
    {"oculto", "DBEdit21", "INSCRICAO_MUNICIPAL", "Insc. Municipal", Tipo::Maiusculas},
    {"oculto", "DBEdit22", "CODIGO_EAN", "Código EAN", Tipo::Maiusculas},
    // "Endereços": the entity's address and the billing address
    {"principal", "DBEdit7", "ENDERECO", "Endereço/Número", Tipo::SoLeitura},
    {"principal", "DBEdit8", "NUMERO", "Número", Tipo::SoLeitura},
    {"principal", "DBEdit9", "BAIRRO", "Bairro", Tipo::SoLeitura},
    {"principal", "DBEdit10", "CIDADE", "Cidade", Tipo::SoLeitura},
    {"principal", "DBEdit11", "UF", "UF", Tipo::SoLeitura},
    {"principal", "DBEdit12", "CEP", "CEP", Tipo::SoLeitura},
    {"principal", "DBEdit13", "E_MAIL", "E-mail", Tipo::SoLeitura},
    {"principal", "DBEdit14", "FONE", "Fone", Tipo::SoLeitura},
    {"principal", "DBEdit15", "FAX", "Fax", Tipo::SoLeitura},
    {"principal", "DBEdit16", "CAIXA_POSTAL", "Caixa Postal", Tipo::SoLeitura},
    {"principal", "DBEdit17", "PONTO_REFERENCIA", "Ponto de Referência", Tipo::Edit},
    {"principal", "dbeLatitude", "LATITUDE", "Latitude", Tipo::Edit},
    {"principal", "dbeLongitude", "LONGITUDE", "Longitude", Tipo::Edit},
    {"cobranca", "dbeCEP", "CEP_COBRANCA", "CEP", Tipo::Maiusculas},
    {"cobranca", "dbeEndereco", "ENDERECO_COBRANCA", "Endereço/Número", Tipo::Edit},
    {"cobranca", "DBENUMERO", "NUMERO_COBRANCA", "Número", Tipo::Edit},
    {"cobranca", "dbeBairro", "BAIRRO_COBRANCA", "Bairro", Tipo::Edit},
    {"cobranca", "dbeCidade", "CIDADE_COBRANCA", "Cidade", Tipo::SoLeitura},
    {"cobranca", "dbeUF", "UF_COBRANCA", "UF", Tipo::SoLeitura},
    // Shown only: the customer's update does not write it.
    {"cobranca", "DBEdit1", "PONTO_REFERENCIA_COBRANCA", "Ponto de Referência", Tipo::SoLeitura},
    {"cobranca", "DBEdit23", "FONE_COBRANCA", "Fone", Tipo::Edit},
    {"cobranca", "DBEdit24", "FAX_COBRANCA", "Fax", Tipo::Edit},
    {"cobranca", "DBEdit25", "E_MAIL_COBRANCA", "E-mail", Tipo::Minusculas},
    {"cobranca", "DBEdit26", "CAIXA_POSTAL_COBRANCA", "Caixa Postal", Tipo::Edit},
    {"cobranca", "DBEdit27", "CNPJ_COBRANCA", "CNPJ", Tipo::Edit},
    {"cobranca", "dbeLatitudeCobranca", "LATITUDE_COBRANCA", "Latitude", Tipo::Edit},
    {"cobranca", "dbeLongitudeCobranca", "LONGITUDE_COBRANCA", "Longitude", Tipo::Edit},
    {"entrega", "DBEdit28", "HORARIO_ENTREGA", "Horário", Tipo::Edit},
    // "Preferências"
    {"preferencias", "DBETIPOTAB", "ID_TIPO_TABELA", "Tipo Tabela", Tipo::Edit, "DBText8", "DESCRICAO_TIPO_TABELA",
     "b_tipo_tabela"},
    {"preferencias", "dbeTipoFaturamento", "ID_TIPO_FATURAMENTO", "Tipo Faturamento", Tipo::Edit, "DBText10",
     "DESCRICAO_TIPO_FATURAMENTO", "b_TipoFaturamento"},
    {"preferencias", "edtArquivoExportarFaturamento", "ID_ARQUIVO_FATURAMENTO", "Arquivo Exportar Faturamento", Tipo::Edit,
     "txtArquivoExportarFaturamento", "DESCRICAO_ARQUIVO_FATURAMENTO", "btnArquivoExportarFaturamento"},
    {"preferencias", "DBE_LayoutEtiqueta", "LAYOUT_ETQ_CLIENTE_EXPEDICAO", "Layout Etiqueta", Tipo::Edit, "DBText3",
     "LAYOUT_ETQ_CLIENTE_DESCRICAO", "Btn_LayoutEtiqueta"},
    {"preferencias", "DBEditFormaAnaliseCredito", "FORMA_ANALISE_CREDITO", "Forma de Análise Crédito", Tipo::Edit, "DBText9",
     "DESC_FORMA_ANALISE_CREDITO", "b_formaAnaliseCredito"},
    {"preferencias", "DBEdit_LayoutExpedicao", "ID_LAYOUT_ARQUIVO_EXP_REC", "Layout Arquivo", Tipo::Edit, "DBTxt_Layout",
     "DESCRICAO_LAYOUT", "btn_LayoutExpedicao"},
    {"preferencias", "cxDBCB_HorarioRecebimento", "HORARIO_RECEBIMENTO", "Horário Recebimento", Tipo::Lista},
    {"marcas", "DBCheckBox4", "INCLUIR_TAXA_ADICIONAL", "Incluir Taxa Adicional para Vendas Abaixo do Valor Mínimo", Tipo::Marca},
    {"marcas", "DBCheckBox5", "PERMITIR_DESCONTO_ESPECIAL", "Permite Desconto Especial", Tipo::Marca},
    {"marcas", "DBCheckBox6", "REGIME_RICMS_DECRETO_49113", "Regime RCMS - Decreto 49113", Tipo::Marca},
    {"marcas", "DBCheckBox3", "INCLUIR_TELEMARKETING", "Incluir no Telemarketing", Tipo::Marca},
    {"marcas", "DBCheckBox9", "ISENTA_PEPS", "Isentar Controle de PEPS na Expedição", Tipo::Marca},
    {"marcas", "DBCheckBox10", "CONSUMIDOR_FINAL", "Consumidor Final", Tipo::Marca},
    {"marcas", "DBCheckBoxIsenscaoSubstituicao", "ISENTO_SUBSTITUICAO_TRIBUTARIA", "Isenção de Substituição Tributária",
     Tipo::Marca},
    {"marcas", "ckbExigeInfPedidoCompraXML", "EXIGE_INF_PEDIDO_COMPRA_XML",
     "Exige informações do Pedido de Compra no XML das Notas Fiscais de Venda", Tipo::Marca},
    {"marcas", "ckbExpedirProdutosVencidos", "PERMITE_EXPEDIR_PROD_VENCIDO", "Expedir Produtos vencidos para Pedidos Liberados",
     Tipo::Marca},
    {"marcas", "DBCkB_Calcula_Icmsst_Antecipado", "CALCULA_ICMSST_ANTECIPADO", "Não calcula Antecipação do ICMS ST", Tipo::Marca},
    {"marcas", "DBCHK_LiminarExcluirICMS", "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "", Tipo::Marca},
    {"marcas", "DBCHK_enviaemail", "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", "Enviar Arquivo Da Expedição por e-mail no Faturamento",
     Tipo::Marca},
    {"marcas", "cbxImprimePesoPadrao", "IMPRIMIR_PESO_PADRAO_DANFE", "Imprimir Produto de Peso Padrão em Caixa no Danfe",
     Tipo::Marca},
    {"frete", "chkCobrarFreteVenda", "COBRAR_FRETE_VENDA", "Cobrar Frete Venda", Tipo::Marca},
    {"dias", "chkDiasFixos", "UTILIZA_DIAS_FIXOS_VENCIMENTO", "Utiliza Dias Fixos de Vencimento", Tipo::Marca},
    {"dias", "edtDiasPermitidos", "DIAS_VENCIMENTO_PERMITIDOS", "Dias Permitidos", Tipo::Edit},
    // "Suframa", "ECF", "Observações"
    {"suframa", "DBNumEdit1", "ALIQUOTA_PIS", "PIS", Tipo::Numero},
    {"suframa", "DBNumEdit2", "ALIQUOTA_COFINS", "COFINS", Tipo::Numero},
    {"suframa", "DBCheckBox7", "BENEFICIO_PIS_COFINS", "Benefício PIS / COFINS ", Tipo::Marca},
    {"suframa", "DBCheckBox8", "OBS_PIS_COFINS_BENEFICIO", "Exibir observações corpo nota", Tipo::Marca},
    {"ecf", "edtDescontoVendaECF", "DESCONTO_VENDA_ECF", "Desconto Venda ECF", Tipo::Edit},
    {"ecf", "cbExportarParaModuloPDV", "EXPORTAR_MODULO_PDV", "Exportar para Módulo PDV", Tipo::Marca},
    {"observacoes", "dbmObservacao", "OBSERVACAO", "", Tipo::Memo},
};

}  // namespace

// Builds the whole screen in three stages: the pages and the empty groups, then the controls from
// kLigacoes placed into those groups, then the parts the table cannot describe, such as radio
// groups, the freight list and the tabs with their own functions. Each stage uses widgets made by
// the one before, so the stages cannot be swapped.
void TF_Entidade2_Cliente::criaControles()
{
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->SetMultiLine(true);
    // Each entry pairs the address of a page member with its object name and caption. The order
    // here is the order of the tabs.
    const entities::TAba abas[] = {
        {&tsDadosPessoais, "tsDadosPessoais", "Dados pessoais"},
        {&tsEnderecoCobranca, "tsEnderecoCobranca", "Endereços"},
        {&TbSCredito, "TbSCredito", "Crédito"},
        {&tsPreferencias, "tsPreferencias", "Preferências"},
        {&tabCND, "tabCND", "CND"},
        {&tabSuframa, "tabSuframa", "Suframa"},
        {&TabInfoComerciais, "TabInfoComerciais", "Informações Comerciais"},
        {&TbsContabilidade, "TbsContabilidade", "Contabilidade"},
        {&tsRede, "tsRede", "Rede"},
        {&tsFamiliaGrupo, "tsFamiliaGrupo", "Família/Grupo"},
        {&TbsCliente_Repres, "TbsCliente_Repres", "Agentes de Vendas"},
        {&TsHitorico_Bloqueio, "TsHitorico_Bloqueio", "Bloqueios"},
        {&TabSheet1, "TabSheet1", "Ocorrências"},
        {&TsDependentes, "TsDependentes", "Dependentes"},
        {&TsInformacoes, "TsInformacoes", "Informações"},
        {&TabPropriedade, "TabPropriedade", "Propriedades Rurais"},
        {&TabContatoCliente, "TabContatoCliente", "Contatos"},
        {&TabSecoes, "TabSecoes", "Seções"},
        {&tabECF, "tabECF", "ECF"},
        {&tabObservacoes, "tabObservacoes", "Observações"},
    };
    // Fills the page members through the addresses above. Everything below uses them as parents,
    // so nothing may be built on a page before this call.
    CriaAbas(PageControl1, abas, true);
    // The tab is hidden but its page exists, and criaFamiliaGrupo still fills it further down.
    tsFamiliaGrupo->SetTabVisible(false);
    FormLayout->addWidget(PageControl1, 1);
    // Connected only after the pages exist, so a page change raised while they are being created
    // does not reach PageControl1Change.
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };

    // The groups the bound controls go into.
    auto formulario = [](QWidget* pai) {
        auto* f = new QFormLayout;
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        // The first call for a widget gives it a vertical layout; a later call adds another form
        // below what is already there. The cast below relies on any existing layout being a box
        // layout, so do not use this helper on a widget that already has a form or grid layout.
        if (!pai->layout())
            new QVBoxLayout(pai);
        static_cast<QBoxLayout*>(pai->layout())->addLayout(f);
        return f;
    };
    // Dados pessoais: the identity, the credit panel and the hidden-credit panel, the attachment.
    panLimiteCredito = new QGroupBox(QStringLiteral("Limite de Crédito"), tsDadosPessoais);
    panLimiteCredito->setObjectName(QStringLiteral("panLimiteCredito"));
    PNL_LimiteCredHidden = new QWidget(tsDadosPessoais);
    PNL_LimiteCredHidden->setObjectName(QStringLiteral("PNL_LimiteCredHidden"));
    // This call also creates the page's vertical layout, which the next lines use to add the
    // panels. It must therefore stay ahead of them, and it puts the identity fields at the top,
    // followed by the credit panel and then PNL_LimiteCredHidden.
    auto* dados = formulario(tsDadosPessoais);
    auto* credito = formulario(panLimiteCredito);
    static_cast<QBoxLayout*>(tsDadosPessoais->layout())->addWidget(panLimiteCredito);
    auto* oculto = formulario(PNL_LimiteCredHidden);
    static_cast<QBoxLayout*>(tsDadosPessoais->layout())->addWidget(PNL_LimiteCredHidden);
    B_SolicitarCredito = entities::NovoBotao(panLimiteCredito, "B_SolicitarCredito", QStringLiteral("Solicitar Crédito"));
    // Added before the table is walked, so the button is the first row of the credit form and the
    // bound credit fields follow it.
    credito->addRow(QString(), B_SolicitarCredito);
    // Created here but placed in the layout only after the bound controls and the owners' part,
    // which keeps it at the bottom of the page.
    SpeedButton20 = entities::NovoBotao(tsDadosPessoais, "SpeedButton20", QStringLiteral("&Anexar Arquivo"));
    SpeedButton20->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui::on(SpeedButton20, &QToolButton::clicked, this, [this](bool) { SpeedButton20Click(SpeedButton20); });

    // Endereços: the two address groups side by side, the delivery part below.
    auto* enderecos = new QVBoxLayout(tsEnderecoCobranca);
    auto* lado = new QHBoxLayout;
    gbPrincipal = new QGroupBox(QStringLiteral("Principal"), tsEnderecoCobranca);
    gbCobranca = new QGroupBox(QStringLiteral("Cobrança"), tsEnderecoCobranca);
    lado->addWidget(gbPrincipal);
    lado->addWidget(gbCobranca);
    enderecos->addLayout(lado);
    // These two groups hold nothing but their form, so the form is the group's own layout and the
    // helper is not needed.
    auto* principal = new QFormLayout(gbPrincipal);
    auto* cobranca = new QFormLayout(gbCobranca);
    auto* localBox = new QGroupBox(QStringLiteral("Local de Entrega"), tsEnderecoCobranca);
    enderecos->addWidget(localBox, 1);
    criaLocalEntrega(localBox);
    auto* entregaBox = new QGroupBox(QStringLiteral("Horário de Entrega"), tsEnderecoCobranca);
    enderecos->addWidget(entregaBox);
    auto* entrega = new QFormLayout(entregaBox);
    // The three address buttons are created before the table is walked, because the rows of dbeCEP
    // and dbeEndereco take them in as they are built.
    btnPesquisaCEPCobranca =
        entities::NovoBotao(gbCobranca, "btnPesquisaCEPCobranca", QStringLiteral("..."), QStringLiteral("Pesquisa CEP"));
    btnPesquisaCEPCobranca->setEnabled(false);
    sbPesquisaCEP = entities::NovoBotao(gbCobranca, "sbPesquisaCEP", QStringLiteral("..."), QStringLiteral("Pesquisa CEP"));
    SpeedButton6 = entities::NovoBotao(gbCobranca, "SpeedButton6", QStringLiteral("+"), QStringLiteral("Cadastrar Cep"));

    // Preferências: the coded fields and check boxes, and the sub-tabs.
    auto* preferencias = new QVBoxLayout(tsPreferencias);
    auto* prefTopo = new QHBoxLayout;
    auto* prefCampos = new QFormLayout;
    auto* prefMarcas = new QVBoxLayout;
    prefTopo->addLayout(prefCampos, 1);
    prefTopo->addLayout(prefMarcas, 1);
    preferencias->addLayout(prefTopo);
    PageControlPreferencias = new TPageControl(tsPreferencias);
    PageControlPreferencias->setObjectName(QStringLiteral("PageControlPreferencias"));
    PageControlPreferencias->SetMultiLine(true);
    // The pages needed further down are picked out of the loop by caption. A caption changed in
    // the list but not in its comparison leaves the pointer null, and the forms built on "Frete"
    // and "Dias Fixos de Vencimento" would then dereference it.
    QWidget* frete = nullptr;
    QWidget* dias = nullptr;
    QWidget* especies = nullptr;
    QWidget* instrucoes = nullptr;
    QWidget* linhas = nullptr;
    QWidget* etiquetas = nullptr;
    // The order counts as well as the text: "Categoria Pedido" is page 5 and "Tabela Preço" is
    // page 6, counting from 0, and both are fetched by that index at the end of this function.
    for (const char* sub : {"Espécie Cobrança", "Instrução Cobrança", "Preferências por Linha de Produto",
                            "Dias Fixos de Vencimento", "Modelo Etiqueta", "Categoria Pedido", "Tabela Preço", "Frete", "CNAE"}) {
        TTabSheet* aba = PageControlPreferencias->AddPage(QString::fromUtf8(sub));
        if (QString::fromUtf8(sub) == QLatin1String("Frete"))
            frete = aba;
        else if (QString::fromUtf8(sub) == QStringLiteral("Espécie Cobrança"))
            especies = aba;
        else if (QString::fromUtf8(sub) == QStringLiteral("Instrução Cobrança"))
            instrucoes = aba;
        else if (QString::fromUtf8(sub) == QStringLiteral("Dias Fixos de Vencimento"))
            dias = aba;
        else if (QString::fromUtf8(sub) == QStringLiteral("Preferências por Linha de Produto"))
            linhas = aba;
        else if (QString::fromUtf8(sub) == QStringLiteral("Modelo Etiqueta"))
            etiquetas = aba;
    }
    preferencias->addWidget(PageControlPreferencias, 1);
    auto* freteForm = formulario(frete);
    auto* diasForm = formulario(dias);
    auto* suframa = formulario(tabSuframa);
    auto* ecf = formulario(tabECF);
    // A plain vertical layout, not a form: the memo has no caption and takes the page's full
    // width.
    auto* observacoes = new QVBoxLayout(tabObservacoes);

    // The groups of the table: where each control goes and the form it is a row of.
    const QHash<QString, std::pair<QWidget*, QFormLayout*>> grupos = {
        {QStringLiteral("dados"), {tsDadosPessoais, dados}},
        {QStringLiteral("credito"), {panLimiteCredito, credito}},
        {QStringLiteral("oculto"), {PNL_LimiteCredHidden, oculto}},
        {QStringLiteral("principal"), {gbPrincipal, principal}},
        {QStringLiteral("cobranca"), {gbCobranca, cobranca}},
        {QStringLiteral("entrega"), {entregaBox, entrega}},
        {QStringLiteral("frete"), {frete, freteForm}},
        {QStringLiteral("dias"), {dias, diasForm}},
        {QStringLiteral("suframa"), {tabSuframa, suframa}},
        {QStringLiteral("ecf"), {tabECF, ecf}},
        {QStringLiteral("preferencias"), {tsPreferencias, prefCampos}},
        {QStringLiteral("marcas"), {tsPreferencias, nullptr}},
        {QStringLiteral("observacoes"), {tabObservacoes, nullptr}},
    };
    // Creates each control of the table bound to dsCliente and puts it where its group says. Most
    // end as a form row with a label; "marcas" and "observacoes" go straight into a vertical
    // layout, and check boxes elsewhere take a row without a label.
    for (const TLigacao& l : kLigacoes) {
        const QString grupo = QString::fromLatin1(l.grupo);
        // A group that is not in the map yields two null pointers, and the row is then added
        // through a null form. A new group in kLigacoes therefore needs its entry in grupos.
        const auto [pai, form] = grupos.value(grupo);
        const QString nome = QString::fromLatin1(l.nome);
        QWidget* w = entities::CriaControle(pai, dsCliente, l);
        // This group and "observacoes" have no form in the map, so both must leave the iteration
        // before the code below touches form.
        if (grupo == QLatin1String("marcas")) {
            prefMarcas->addWidget(w);
            continue;
        }
        if (grupo == QLatin1String("observacoes")) {
            observacoes->addWidget(w);
            continue;
        }
        // The control stands alone in its row unless the next test wraps it together with other
        // widgets.
        QWidget* campo = w;
        // A row is composed when the table gives a description or a button, or for the two address
        // fields that receive buttons created above. DBEdit19, for instance, brings DBText6 and
        // b_Setor and is wrapped, while DBEdit5 has neither and is used as it is.
        if (l.texto || l.botao || nome == QLatin1String("dbeCEP") || nome == QLatin1String("dbeEndereco")) {
            // The callback holds nome by reference, a local of this iteration, so it must be used
            // only during this call and not kept.
            campo = entities::LinhaDoControle(pai, dsCliente, l, w, [this, &nome](QHBoxLayout* h) {
                if (nome == QLatin1String("dbeCEP")) {
                    h->addWidget(btnPesquisaCEPCobranca);
                    h->addWidget(SpeedButton6);
                }
                if (nome == QLatin1String("dbeEndereco"))
                    h->addWidget(sbPesquisaCEP);
            });
        }
        // A check box shows its own caption, so it spans the row. This covers those in forms, such
        // as DBCkbOrgaoPublico or chkDiasFixos; those of "marcas" have already left the loop.
        if (l.tipo == Tipo::Marca) {
            form->addRow(w);
            continue;
        }
        auto* label = new QLabel(QString::fromUtf8(l.rotulo), pai);
        // Only these three labels are kept in members, for code that needs to reach them later;
        // they are tied to the object names in the table.
        if (nome == QLatin1String("DBEdit5"))
            Label5 = label;
        else if (nome == QLatin1String("DBESITUACAO"))
            Label13 = label;
        else if (nome == QLatin1String("DBEdit21"))
            Label40 = label;
        form->addRow(label, campo);
    }
    // The stretch stays the last item of the column: the radio groups below are inserted just
    // before it, at count() - 1.
    prefMarcas->addStretch(1);
    criaProprietarios(tsDadosPessoais);
    // Placed now so that the button comes after the fields, the panels and whatever
    // criaProprietarios added; the stretch then pushes all of it to the top.
    static_cast<QBoxLayout*>(tsDadosPessoais->layout())->addWidget(SpeedButton20, 0, Qt::AlignLeft);
    static_cast<QBoxLayout*>(tsDadosPessoais->layout())->addStretch(1);
    // These two buttons come from the table, not from a member, so they are found by object name.
    // The search works only after the loop and only while the names match those in kLigacoes.
    sbPesquisaRegiao = findChild<QToolButton*>(QStringLiteral("sbPesquisaRegiao"));
    sbPesquisaSituacao = findChild<QToolButton*>(QStringLiteral("sbPesquisaSituacao"));
    SpeedButton18 =
        entities::NovoBotao(tsDadosPessoais, "SpeedButton18", QStringLiteral("+"), QStringLiteral("Cadastrar Situação"));
    // Joins the "+" button to the row built for DBESITUACAO, whose layout belongs to the search
    // button's parent. If the button's name changed in the table, findChild would return null and
    // this line would dereference it.
    sbPesquisaSituacao->parentWidget()->layout()->addWidget(SpeedButton18);
    // The radio groups of the preferences and the freight modality.
    auto radio = [this](QWidget* pai, const char* nome, const char* coluna, const char* titulo, QStringList itens,
                        QStringList valores) {
        auto* r = new TDBRadioGroup(pai);
        r->setObjectName(QString::fromLatin1(nome));
        r->setTitle(QString::fromUtf8(titulo));
        // Items and values are matched by position: the value at index 0 is what the column holds
        // when the first item is chosen. Both lists must have the same length and order.
        r->SetItems(itens);
        r->SetValues(valores);
        r->SetDataSource(dsCliente);
        r->SetDataField(QString::fromLatin1(coluna));
        return r;
    };
    // With 13 check boxes and the stretch the column has 14 items, so this group goes in at index
    // 13, after the last check box. Its first item stores 1 and its second 0.
    prefMarcas->insertWidget(
        prefMarcas->count() - 1,
        radio(tsPreferencias, "DBRadioGroup1", "UTILIZA_PARAMETRO_EXPORTACAO", "Título a receber de exportação",
              {QStringLiteral("Usar moeda do parâmetro exportação"), QStringLiteral("Gerar na moeda nacional")},
              {QStringLiteral("1"), QStringLiteral("0")}));
    // The column now has 15 items, so this group lands at 14, below the previous one. The values
    // run the other way here: the first item stores 0 and the second 1.
    prefMarcas->insertWidget(
        prefMarcas->count() - 1,
        radio(tsPreferencias, "RdG_MotivoAntecipacaoICMSST", "MOTIVO_ICMSST_ANTECIPADO", "",
              {QStringLiteral("Possui Liminar"), QStringLiteral("Envia Guia Paga")}, {QStringLiteral("0"), QStringLiteral("1")}));
    // This group stores letters instead of numbers: M for days of the month, S for days of the
    // week. It follows the fields of the "dias" group because the loop has already added them.
    diasForm->addRow(radio(dias, "rdgTipoMes", "TIPO_DIAS_PERMITIDOS", "",
                           {QStringLiteral("Dias do Mês Permitidos"), QStringLiteral("Dias Semana Permitidos")},
                           {QStringLiteral("M"), QStringLiteral("S")}));
    // The list shows DESCRICAO_MODALIDADE from DS_ModalidadeFrete, but the customer's row stores
    // the code. The code column has the same name on both sides: SetDataField names the
    // customer's, SetKeyField the list's.
    auto* modalidade = new TDBLookupComboBox(frete);
    modalidade->setObjectName(QStringLiteral("cmdCombobox"));
    modalidade->SetDataSource(dsCliente);
    modalidade->SetDataField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    modalidade->SetListSource(DS_ModalidadeFrete);
    modalidade->SetKeyField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    modalidade->SetListField(QStringLiteral("DESCRICAO_MODALIDADE"));
    freteForm->addRow(QStringLiteral("Modalidade Frete"), modalidade);

    // From here on each function fills pages that already exist. They run after the bound
    // controls, so the members and layouts set above are available to them.
    criaRede();
    criaOcorrencias(TabSheet1);
    criaDependentes(TsDependentes);
    criaCobranca(especies, instrucoes);
    criaFamiliaGrupo(tsFamiliaGrupo);
    criaAgentes(TbsCliente_Repres);
    // This page is filled in three steps: here, then by criaContaEmpresa and criaContaCategoria
    // below. Keep the order, since each step adds to the same page.
    criaContabilidade(TbsContabilidade);
    criaInformacoes(TsInformacoes);
    criaLinhas(linhas, etiquetas);
    // Credit, order categories, price tables, accounts per order category.
    criaCredito(TbSCredito);
    // The index follows the caption list above: 5 is "Categoria Pedido" and 6, two lines down, is
    // "Tabela Preço". Inserting a caption before them would send these contents to the wrong page.
    PageControlPreferencias->Page(5)->setObjectName(QStringLiteral("TabSheet3"));
    criaCategoriaPedido(PageControlPreferencias->Page(5));
    PageControlPreferencias->Page(6)->setObjectName(QStringLiteral("TabSheet4"));
    criaTabelaPreco(PageControlPreferencias->Page(6));
    criaContaEmpresa(TbsContabilidade);
    criaContaCategoria(TbsContabilidade);
    criaCamposCodificados();
    criaInfoComerciais(TabInfoComerciais);
    criaAbasComplementares();
}

// Fills two display pages, each from its own source and not from the customer's row: dsMatriz for
// the head office, dsFilial for the branches and DS_Bloqueio for the block history. Nothing here
// is edited.
void TF_Entidade2_Cliente::criaRede()
{
    // "Rede": the head office and its branches.
    auto* rede = new QVBoxLayout(tsRede);
    auto* matriz = new QGroupBox(QStringLiteral("Matriz"), tsRede);
    auto* m = new QFormLayout(matriz);
    auto* nome = new TDBText(matriz);
    nome->setObjectName(QStringLiteral("dbtRazaoSocialMatriz"));
    // Both texts read the current row of dsMatriz, so they change together when that source moves
    // to another head office.
    nome->SetDataSource(dsMatriz);
    nome->SetDataField(QStringLiteral("NOME"));
    auto* cgc = new TDBText(matriz);
    cgc->setObjectName(QStringLiteral("dbtCGCMatriz"));
    cgc->SetDataSource(dsMatriz);
    cgc->SetDataField(QStringLiteral("CGC_MATRIZ"));
    m->addRow(QStringLiteral("Razão Social"), nome);
    m->addRow(QStringLiteral("CNPJ"), cgc);
    rede->addWidget(matriz);
    rede->addWidget(new QLabel(QStringLiteral("&Filial(is)"), tsRede));
    dbgRede = new TDBGrid(tsRede);
    dbgRede->setObjectName(QStringLiteral("dbgRede"));
    dbgRede->SetDataSource(dsFilial);
    // Read-only for the grid as a whole, so the columns need no flag of their own, unlike the
    // grids where only some columns are locked.
    dbgRede->SetReadOnly(true);
    dbgRede->AddColumn(QStringLiteral("CPF_CNPJ"), QStringLiteral("CNPJ"), 140);
    dbgRede->AddColumn(QStringLiteral("NOME"), QStringLiteral("Razão Social"), 260);
    dbgRede->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Nome de Fantasia"), 200);
    // Called once the last column has been added, as in the other grids; a new column belongs
    // above this line.
    dbgRede->ColumnsChanged();
    rede->addWidget(dbgRede, 1);

    // "Bloqueios": the block history.
    auto* bloqueios = new QVBoxLayout(TsHitorico_Bloqueio);
    DBGrid2 = new TDBGrid(TsHitorico_Bloqueio);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->SetDataSource(DS_Bloqueio);
    // The history is only shown here; like the branches, its columns are locked through the grid.
    DBGrid2->SetReadOnly(true);
    DBGrid2->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 120);
    DBGrid2->AddColumn(QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 300);
    DBGrid2->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 100);
    DBGrid2->AddColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 120);
    DBGrid2->ColumnsChanged();
    bloqueios->addWidget(DBGrid2);
}
