// The agent screen's controls: the header, the agent type, the pages and their inner pages, the
// data-aware controls of the row as one table of bindings, the commission type's read-only figures,
// and the read-only tab "Histórico Bloqueio". The lists are added by their tabs (abas/).

#include "entities/representante/u_entidade2_representante.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/ligacoes.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

using entities::TLigacao;
using Tipo = entities::TTipoLigacao;

// The agent row's controls, by the group they sit in.
const TLigacao kLigacoes[] = {
    // "Comissões"
    {"comissao", "DBEdit1", "ID_TIPO_COMISSAO", "Tipo Comissão", Tipo::Edit, "DBText1", "DESCRICAO_TIPO_COMISSAO",
     "SpeedButton3"},
    {"comissao", "DBEdit5", "ID_TIPO_FECHAMENTO_COMISSAO", "Tipo Fechamento Comissão", Tipo::Edit, "DBText5",
     "DESC_TIPO_FECHAMENTO_COMISSAO", "SpeedButton4"},
    {"equipe", "adrRecebe_comissao_equipe", "RECEBE_COMISSAO_EQUIPE", "Recebe Comissão por Equipe", Tipo::Marca},
    {"equipe", "DBEdit7", "ID_TIPO_COMISSAO_EQUIPE", "Tipo Comissão", Tipo::Edit, "DBText7", "DESCRICAO_TIPO_COMISSAO_EQUIPE",
     "btnTipoComissaoEquipe"},
    {"log", "DBText8", "DATA_ALTERACAO_TIPO_COMISSAO", "Data Alteração", Tipo::Texto},
    {"log", "DBText9", "USUARIO_ALTERA_TIPO_COMISSAO", "Usuário Alteração", Tipo::Texto},
    // "Preferências"
    {"geral", "DBCheckBox1", "BLOQUEIO_AUTOMATICO", "Bloqueio automático para os Clientes", Tipo::Marca},
    {"geral", "DBCheckBox2", "VERIFICA_LIMITE_CREDITO", "Verifica Limite de Crédito", Tipo::Marca},
    {"geral", "DBCheckBox3", "PARTICIPA_CAMPANHA_VENDA", "Participa Campanha Venda", Tipo::Marca},
    {"permitido", "DBCheckBox4", "VENDA_BALCAO", "Balcão", Tipo::Marca},
    {"permitido", "DBCheckBox5", "VENDA_TELEFONE", "Telefone", Tipo::Marca},
    {"permitido", "DBCheckBox6", "VENDA_VISITA", "Visita", Tipo::Marca},
    {"descontos", "DBCheckBox7", "DESCONTO_PROMOCIONAL", "Promocional", Tipo::Marca},
    {"financeiro", "DBCheckBox8", "ABATIMENTO_AUTOMATICO_TIT", "Abatimento Automático", Tipo::Marca},
    {"contabilidade", "DBEdit19", "NUMERO_CONTA", "Conta", Tipo::Edit, "DBText19", "DESCRICAO_CONTA", "b_conta"},
    {"acrescimo", "DBEdit6", "PERCENTUAL_LIMITE_PEDIDO", "% Máx. Item", Tipo::Edit},
    {"custo", "dbObjCusto", "CODIGO_OBJETO_CUSTO", "Objeto de Custo", Tipo::Edit, "DBText20", "DESCRICAO_OBJ_CUSTO",
     "b_objCusto"},
    {"custo", "dbeSenhaPocket", "SENHA_POCKET", "Senha Pocket", Tipo::Edit},
    // "Equipe Vendas"
    {"gerente", "dbdtCODIGO_GERENTE", "CODIGO_GERENTE", "Gerente/Supervisor", Tipo::Edit, nullptr, nullptr, "B_gerente"},
};

// The commission type's figures, read-only.
const TLigacao kTipoComissao[] = {
    {"composicao", "DBText10", "COMISSAO_FIXA", "Fixa %", Tipo::Texto},
    {"composicao", "DBText11", "COMISSAO_VARIAVEL", "Variável %", Tipo::Texto},
    {"forma", "DBText12", "FATURAMENTO", "Faturamento %", Tipo::Texto},
    {"forma", "DBText13", "LIQUIDACAO", "Liquidação %", Tipo::Texto},
};

// Makes a titled box with an empty form layout inside. The box is returned so that the caller can
// place it, while the layout comes back through the reference parameter, to be filled later from
// the binding tables. Both belong to the Qt parent chain, so the caller deletes neither.
QGroupBox* Caixa(QWidget* pai, const char* nome, const char* titulo, QFormLayout*& form)
{
    // Titles are read as UTF-8 because many hold accented letters, while object names are plain
    // ASCII and can be read as Latin-1.
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    g->setObjectName(QString::fromLatin1(nome));
    form = new QFormLayout(g);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return g;
}

}  // namespace

// Builds the screen in a fixed order: pages first, then empty boxes on them, then the bound
// controls from the tables, then the member pointers looked up by name, and last the arrangement
// of the boxes and the inner tabs. Each stage uses what the one before created, so a step moved up
// would meet null pointers.
void TF_Entidade2_Representante::criaControles()
{
    // The header: the entity of the detail screen.
    FormLayout->addWidget(CriaCabecalho(this)->parentWidget());

    auto* corpo = new QHBoxLayout;
    // Captions and stored codes are matched by position, so both lists must keep the same order
    // and length. The codes are not always the initials: the sixth caption, Suplente, stores P
    // because S is already taken by Supervisor, and Promotor stores T.
    dbrgTipoAgente = entities::CriaGrupo(
        this, dsRepresentante, "dbrgTipoAgente", "Tipo do Agente", "TIPO_AGENTE",
        {QStringLiteral("Gerente"), QStringLiteral("Supervisor"), QStringLiteral("Vendedor"), QStringLiteral("Representante"),
         QStringLiteral("Filial"), QStringLiteral("Suplente"), QStringLiteral("Promotor"), QStringLiteral("Demonstrador"),
         QStringLiteral("Operador de Telemarketing"), QStringLiteral("Atendente")},
        {QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("V"), QStringLiteral("R"), QStringLiteral("D"),
         QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("O"), QStringLiteral("A")});
    auto* lado = new QVBoxLayout;
    lado->addWidget(dbrgTipoAgente);
    // The stretch takes the spare height, which keeps the agent type group at the top of its
    // column.
    lado->addStretch(1);
    corpo->addLayout(lado);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages lay their own contents out.
    const entities::TAba paginas[] = {
        {&tsComissoes, "tsComissoes", "Comissões"},
        {&tsClientes, "tsClientes", "Clientes"},
        {&tsHistoricoBloqueio, "tsHistoricoBloqueio", "Histórico Bloqueio"},
        {&tsPreferencias, "tsPreferencias", "Preferências"},
        {&tsEquipeVendas, "tsEquipeVendas", "Equipe Vendas"},
        {&tsSuplente, "tsSuplente", "Suplente"},
    };
    // The table holds the addresses of the page members, and this call creates the pages behind
    // them. It must come before the first layout or box that takes a page as its parent.
    CriaAbas(PageControl1, paginas, true);
    // Assigned after the pages are in place, so a change raised while they are being added does
    // not reach the handler at a time when most controls do not exist.
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
    corpo->addWidget(PageControl1, 1);
    FormLayout->addLayout(corpo, 1);

    // ----- "Comissões"
    auto* comissoes = new QVBoxLayout(tsComissoes);
    // These pointers start as null and are filled by the Caixa calls below. The map of groups
    // further down copies their values, so it can be built only after those calls.
    QFormLayout* fComissao = nullptr;
    QFormLayout* fEquipe = nullptr;
    QFormLayout* fLog = nullptr;
    QFormLayout* fComposicao = nullptr;
    QFormLayout* fForma = nullptr;
    auto* cComissao = Caixa(tsComissoes, "gbComissao", "Comissão", fComissao);
    gbComissaoEquipe = Caixa(tsComissoes, "gbComissaoEquipe", "Comissão por Equipe", fEquipe);
    auto* cLog = Caixa(tsComissoes, "gbLogTipoComissao", "Log Tipo Comissão", fLog);
    auto* cComposicao = Caixa(tsComissoes, "gbComposicao", "Composição", fComposicao);
    auto* cForma = Caixa(tsComissoes, "gbFormaPagamento", "Forma de Pagamento", fForma);

    // ----- "Preferências"
    auto* preferencias = new QVBoxLayout(tsPreferencias);
    QFormLayout* fGeral = nullptr;
    QFormLayout* fPermitido = nullptr;
    QFormLayout* fDescontos = nullptr;
    QFormLayout* fFinanceiro = nullptr;
    QFormLayout* fContabilidade = nullptr;
    QFormLayout* fAcrescimo = nullptr;
    QFormLayout* fCusto = nullptr;
    auto* cGeral = Caixa(tsPreferencias, "gbGeral", "", fGeral);
    // Made by hand instead of through Caixa, because it needs a horizontal layout with the default
    // channel on the left and the permitted ones on the right.
    auto* cAtendimento = new QGroupBox(QStringLiteral("Atendimento"), tsPreferencias);
    cAtendimento->setObjectName(QStringLiteral("gbAtendimento"));
    auto* atendimento = new QHBoxLayout(cAtendimento);
    // The row stores a two-letter code, for example TE for Telefone. The permitted channels beside
    // it are separate check boxes on fields of their own, and nothing here ties the default to
    // them.
    dbrgVendaPadrao = entities::CriaGrupo(cAtendimento, dsRepresentante, "dbrgVendaPadrao", "Padrão", "VENDA_PADRAO",
                                          {QStringLiteral("Balcão"), QStringLiteral("Telefone"), QStringLiteral("Visita")},
                                          {QStringLiteral("BA"), QStringLiteral("TE"), QStringLiteral("VI")});
    atendimento->addWidget(dbrgVendaPadrao);
    auto* cPermitido = Caixa(cAtendimento, "gbPermitido", "Permitido", fPermitido);
    atendimento->addWidget(cPermitido);
    auto* cDescontos = Caixa(tsPreferencias, "gbDescontos", "Descontos no Pedido", fDescontos);
    // The first button stores 1 and the second stores 0, so the stored value is not the button's
    // position: Permitir sits at position 0 and writes 1.
    auto* cobranca = entities::CriaGrupo(tsPreferencias, dsRepresentante, "dbrgCobranca", "Cobrança", "ACESSAR_COBRANCA",
                                         {QStringLiteral("Permitir"), QStringLiteral("Não permitir")},
                                         {QStringLiteral("1"), QStringLiteral("0")});
    auto* cFinanceiro = Caixa(tsPreferencias, "gbFinanceiro", "Financeiro", fFinanceiro);
    gbContabilidade = Caixa(tsPreferencias, "gbContabilidade", "Contabilidade", fContabilidade);
    gbAcrescimoMaximo = Caixa(tsPreferencias, "gbAcrescimoMaximo", "Acréscimo Máx. Pedido", fAcrescimo);
    auto* cCusto = Caixa(tsPreferencias, "gbObjetoCusto", "Objeto de Custo", fCusto);

    // ----- "Equipe Vendas": the manager on top
    auto* equipe = new QVBoxLayout(tsEquipeVendas);
    QFormLayout* fGerente = nullptr;
    auto* cGerente = Caixa(tsEquipeVendas, "gbGerente", "Gerente", fGerente);

    // The keys are the group names in the first column of kLigacoes. A new group in that table
    // needs an entry here as well, or its controls have no form to go into.
    const QHash<QString, QFormLayout*> grupos = {
        {QStringLiteral("comissao"), fComissao},
        {QStringLiteral("equipe"), fEquipe},
        {QStringLiteral("log"), fLog},
        {QStringLiteral("geral"), fGeral},
        {QStringLiteral("permitido"), fPermitido},
        {QStringLiteral("descontos"), fDescontos},
        {QStringLiteral("financeiro"), fFinanceiro},
        {QStringLiteral("contabilidade"), fContabilidade},
        {QStringLiteral("acrescimo"), fAcrescimo},
        {QStringLiteral("custo"), fCusto},
        {QStringLiteral("gerente"), fGerente},
    };
    // Turns the table into controls bound to the agent's row. The lookups by name below find
    // nothing until this has run.
    entities::LigaGrupos(grupos, kLigacoes, dsRepresentante, nullptr, nullptr);
    // These four figures use the commission type's data source, not the agent's, so they show what
    // the chosen type defines and cannot be changed from this screen.
    entities::LigaGrupos({{QStringLiteral("composicao"), fComposicao}, {QStringLiteral("forma"), fForma}}, kTipoComissao,
                         DS_Tipo_Comissao, nullptr, nullptr);

    // The members are found by the object names given in the table. findChild searches the whole
    // tree below the form and returns null when the name or the class does not match, so renaming
    // a control in the table means renaming it here too.
    DBEdit1 = findChild<TDBEdit*>(QStringLiteral("DBEdit1"));
    DBEdit5 = findChild<TDBEdit*>(QStringLiteral("DBEdit5"));
    DBEdit7 = findChild<TDBEdit*>(QStringLiteral("DBEdit7"));
    DBEdit19 = findChild<TDBEdit*>(QStringLiteral("DBEdit19"));
    DBEdit6 = findChild<TDBEdit*>(QStringLiteral("DBEdit6"));
    dbObjCusto = findChild<TDBEdit*>(QStringLiteral("dbObjCusto"));
    dbeSenhaPocket = findChild<TDBEdit*>(QStringLiteral("dbeSenhaPocket"));
    dbdtCODIGO_GERENTE = findChild<TDBEdit*>(QStringLiteral("dbdtCODIGO_GERENTE"));
    // This one is looked up as a check box because its table entry is of the Marca kind. Asking
    // for an edit of that name would give null.
    adrRecebe_comissao_equipe = findChild<TDBCheckBox*>(QStringLiteral("adrRecebe_comissao_equipe"));
    // The buttons take their names from the last column of the table entries, next to the field
    // that each one serves.
    SpeedButton3 = findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
    SpeedButton4 = findChild<QToolButton*>(QStringLiteral("SpeedButton4"));
    btnTipoComissaoEquipe = findChild<QToolButton*>(QStringLiteral("btnTipoComissaoEquipe"));
    b_conta = findChild<QToolButton*>(QStringLiteral("b_conta"));
    b_objCusto = findChild<QToolButton*>(QStringLiteral("b_objCusto"));
    B_gerente = findChild<QToolButton*>(QStringLiteral("B_gerente"));
    // The handheld password: masked, never shown in clear.
    dbeSenhaPocket->setEchoMode(QLineEdit::Password);
    // DBEdit1, the commission type, is the first entry of the table, and it has to be looked up
    // before it can be given here.
    FirstTabField = DBEdit1;

    // Team commission: the type's method, and the base of calculation with the panel over it.
    lblMetodoApuracao = new QLabel(gbComissaoEquipe);
    lblMetodoApuracao->setObjectName(QStringLiteral("lblMetodoApuracao"));
    // The label is not bound to a field, so its text has to be set by code whenever the team
    // commission type changes. The row lands below the bound ones because LigaGrupos has already
    // filled this form.
    fEquipe->addRow(QStringLiteral("Método Apuração"), lblMetodoApuracao);
    // The base is stored as C for the team's commission value or L for its settled value, again
    // matched to the captions by position.
    Pn_BaseCalculo = entities::CriaGrupo(gbComissaoEquipe, dsRepresentante, "Pn_BaseCalculo", "Base para o Cálculo",
                                         "BASE_COMISSAO_SUPERVISOR",
                                         {QStringLiteral("Valor Comissão Equipe"), QStringLiteral("Valor Liquidação Equipe")},
                                         {QStringLiteral("C"), QStringLiteral("L")});
    PnlBaseCalculo = new QWidget(gbComissaoEquipe);
    PnlBaseCalculo->setObjectName(QStringLiteral("PnlBaseCalculo"));
    // The height is taken from the group's size hint, so the group must be complete by now. The
    // panel then needs at least as much room as the group does.
    PnlBaseCalculo->setMinimumHeight(Pn_BaseCalculo->sizeHint().height());
    fEquipe->addRow(Pn_BaseCalculo);
    fEquipe->addRow(PnlBaseCalculo);

    auto* linhaComissao = new QHBoxLayout;
    // The stretch factors share the width 2 to 1 to 1: of 800 pixels the commission box gets about
    // 400 and the other two about 200 each, before spacing and minimum sizes.
    linhaComissao->addWidget(cComissao, 2);
    linhaComissao->addWidget(cComposicao, 1);
    linhaComissao->addWidget(cForma, 1);
    comissoes->addLayout(linhaComissao);
    auto* linhaEquipe = new QHBoxLayout;
    linhaEquipe->addWidget(gbComissaoEquipe, 2);
    linhaEquipe->addWidget(cLog, 1);
    comissoes->addLayout(linhaEquipe);
    PageControl2 = new TPageControl(tsComissoes);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    const entities::TAba criterios[] = {
        {&tsComissaoVariavel, "tsComissaoVariavel", "Critério para Comissão Variável"},
        {&tsPagamentoComissao, "tsPagamentoComissao", "Critério para Pagamento Comissão"},
    };
    // Creates the two criteria pages. It comes before criaComissoes so that the pages already
    // exist when that method runs.
    CriaAbas(PageControl2, criterios, true);
    // The boxes above have no stretch in this layout, so the spare height of the page goes to the
    // criteria tabs.
    comissoes->addWidget(PageControl2, 1);
    criaComissoes(tsComissoes);

    // "Tipo de Agente": not bound, the grouping row keeps it.
    rgTipoAgente = new QGroupBox(QStringLiteral("Tipo de Agente"), tsPreferencias);
    rgTipoAgente->setObjectName(QStringLiteral("rgTipoAgente"));
    // The button group lays nothing out. It makes the radio buttons exclusive and reports clicks
    // by id, while the box and its layout show them.
    rgTipoAgenteItens = new QButtonGroup(rgTipoAgente);
    auto* itens = new QHBoxLayout(rgTipoAgente);
    // The ids are set explicitly, 0 for Atacado and 1 for Varejo, so code reading the group can
    // rely on them and not on the order of creation.
    for (const auto& [i, texto] : {std::pair{0, "Atacado"}, std::pair{1, "Varejo"}}) {
        auto* b = new QRadioButton(QString::fromLatin1(texto), rgTipoAgente);
        rgTipoAgenteItens->addButton(b, i);
        itens->addWidget(b);
    }
    // Gives the choice a starting value, so that it is never without a checked button. idClicked
    // reports clicks and not setChecked, so this does not run the handler, which is connected only
    // afterwards in any case.
    rgTipoAgenteItens->button(0)->setChecked(true);
    ui::on(rgTipoAgenteItens, &QButtonGroup::idClicked, this, [this](int) { rgTipoAgenteClick(rgTipoAgente); });

    auto* linha1 = new QHBoxLayout;
    // The service box gets three parts of the width against two for the general one, since it
    // holds two groups side by side.
    linha1->addWidget(cGeral, 2);
    linha1->addWidget(cAtendimento, 3);
    preferencias->addLayout(linha1);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(cDescontos);
    linha2->addWidget(cobranca);
    linha2->addWidget(cFinanceiro);
    linha2->addWidget(rgTipoAgente);
    preferencias->addLayout(linha2);
    auto* linha3 = new QHBoxLayout;
    linha3->addWidget(gbContabilidade);
    linha3->addWidget(gbAcrescimoMaximo);
    // Takes up the rest of the row, so the two small boxes stay at the left and are not pulled
    // across the page.
    linha3->addStretch(1);
    preferencias->addLayout(linha3);
    preferencias->addWidget(cCusto);
    PageControlPreferencias = new TPageControl(tsPreferencias);
    PageControlPreferencias->setObjectName(QStringLiteral("PageControlPreferencias"));
    const entities::TAba paginasPreferencias[] = {
        {&tsCategoriaPedido, "tsCategoriaPedido", "Categoria Pedido"},
        {&tsLinhas, "tsLinhas", "Linhas"},
        {&tsTabelasPreco, "tsTabelasPreco", "Tabelas de Preço"},
        {&tsCondicoesPagamento, "tsCondicoesPagamento", "Condições de Pagamento"},
        {&tsRegioesVenda, "tsRegioesVenda", "Regiões de Venda"},
        {&tsEspeciePagamento, "tsEspeciePagamento", "Espécie Pagamento"},
        {&tsCotas, "tsCotas", "Cotas"},
    };
    // The inner pages have to exist before the calls below: criaRegioes, for one, puts its layout
    // straight onto tsRegioesVenda.
    CriaAbas(PageControlPreferencias, paginasPreferencias, true);
    preferencias->addWidget(PageControlPreferencias, 1);
    criaCondicoes();
    criaRegioes();
    criaClientes();

    // ----- "Equipe Vendas", "Suplente", "Histórico Bloqueio"
    lblGerente = new QLabel(cGerente);
    lblGerente->setObjectName(QStringLiteral("lblGerente"));
    // The manager's entry in the table has no description field, so this unbound label stands
    // under the code to show one. The empty caption keeps it aligned with the edit.
    fGerente->addRow(QString(), lblGerente);
    // Added before the team list, which appends itself to the same layout with a stretch of 1. The
    // manager's box therefore stays on top and the list takes the remaining height.
    equipe->addWidget(cGerente);
    // Relies on the vertical layout created above for this tab. The next two calls are the
    // opposite case: each installs its own layout, so their tabs are passed in bare.
    criaEquipeVendas(tsEquipeVendas);
    criaSuplente(tsSuplente);
    criaHistoricoBloqueio(tsHistoricoBloqueio);
}

// Shows the blocking history in a single grid on DS_Bloqueio. It has no buttons and no handlers,
// and the grid is kept in no member, so code that needs it later has to find it by its object
// name.
void TF_Entidade2_Representante::criaHistoricoBloqueio(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    TDBGrid* grade = entities::CriaGrade(aba, "DBGrid5", DS_Bloqueio,
                                         {{"DATA", "Data"}, {"MOTIVO", "Motivo"}, {"TIPO", "Tipo"}, {"USUARIO", "Usuário"}}, 150);
    v->addWidget(grade);
}
