/*
 * Runs the rural property screen: a tabbed form over one property record with five child lists
 * (crops, plots, partners, leases, registrations), each with its own query, grid, buttons and edit
 * dialog. The constructor builds the widgets and queries; FormCreate then makes the dialogs over
 * the list sources, and FormDestroy deletes them. FormShow opens the lists for the property in
 * MainTable, which must be set by then. The add buttons first save a new property, so that a child
 * row has a stored parent. New child rows get the property's key and a sequence number in the
 * AfterInsert handlers.
 */
#include "entities/cadastros/u_propriedade_rural_detalhe.h"
#include "entities/componentes.h"

#include "entities/cadastros/u_propriedade_rural_cultura.h"
#include "entities/kit/escrita_lista.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TCampoCodificado;
using tavro::entities::TEscritaLista;

// Points at the screen whose FormCreate ran last, and is cleared by that screen's destructor. The
// lease dialog uses it to reach the lease query.
TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe = nullptr;
// This and the next two are set in the screen's FormCreate and nulled in its FormDestroy, together
// with the two dialogs declared elsewhere.
TF_PropriedadeRuralSocioDetalhe* F_PropriedadeRuralSocioDetalhe = nullptr;
TF_PropriedadeRuralDetalheArrendatario* F_PropriedadeRuralDetalheArrendatario = nullptr;
TF_PropriedadeRuralDetalheMatricula* F_PropriedadeRuralDetalheMatricula = nullptr;

namespace {

TDBEdit* dbEdit(QWidget* owner, const QString& name, TDataSource* source, const QString& field, bool upper = false)
{
    auto* e = new TDBEdit(owner);
    e->setObjectName(name);
    e->SetDataSource(source);
    e->SetDataField(field);
    // Matters for text that serves as a key: a state typed as sp becomes SP before it is looked
    // up.
    if (upper)
        e->SetCharCase(TEditCharCase::ecUpperCase);
    return e;
}

QToolButton* botao(QWidget* owner, const char* name, const QString& text = QStringLiteral("..."))
{
    auto* b = new QToolButton(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    return b;
}

// Prepares a list without opening it, since its property parameter is not known until FormShow.
// Changes stay cached in the query, and the caller must attach the statements that write them.
TQuery* lista(QObject* owner, const char* name, const QString& sql)
{
    auto* q = new TQuery(owner);
    q->SetName(QString::fromLatin1(name));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    q->SetCachedUpdates(true);
    return q;
}

framework::TDBGrid* grade(QWidget* owner, const char* name, TDataSource* ds,
                          std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    auto* g = new framework::TDBGrid(owner);
    g->setObjectName(QString::fromLatin1(name));
    g->SetDataSource(ds);
    g->SetReadOnly(true);
    // The texts are read as UTF-8 because both column names and titles carry accents; read as
    // Latin-1, "Área" would name no column of the query.
    for (const auto& [campo, titulo] : colunas)
        g->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo), 120);
    // Called once, after the last column, so the grid lays itself out with the full set.
    g->LayoutChanged();
    return g;
}

// A list tab: the grid and a column of three buttons.
void abaLista(QWidget* aba, framework::TDBGrid* g, QToolButton*& adiciona, QToolButton*& modifica, QToolButton*& exclui,
              const char* nAdiciona, const char* nModifica, const char* nExclui)
{
    // Installs a layout on aba, so the widget passed in must not have one yet. The new buttons go
    // back through the reference parameters, since the menus and click handlers need them as
    // members.
    auto* h = new QHBoxLayout(aba);
    h->addWidget(g, 1);
    auto* v = new QVBoxLayout;
    adiciona = botao(aba, nAdiciona, QStringLiteral("&Adiciona"));
    modifica = botao(aba, nModifica, QStringLiteral("&Modifica"));
    exclui = botao(aba, nExclui, QStringLiteral("&Exclui"));
    for (QToolButton* b : {adiciona, modifica, exclui}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(80);
        v->addWidget(b);
    }
    // The stretch takes the spare height and keeps the three buttons together at the top.
    v->addStretch(1);
    h->addLayout(v);
}

// The pop-up menu of a list grid: add (Insert), modify (Enter), delete (Ctrl+Delete).
void menuLista(framework::TDBGrid* g, int n, QToolButton* a, QToolButton* m, QToolButton* e)
{
    auto* menu = new QMenu(g);
    // The number keeps the item names of the different menus apart: list 2 gets Adiciona2,
    // Modifica2 and Exclui2.
    const QByteArray s = QByteArray::number(n);
    QAction* ad =
        framework::NovoMenuItem(menu, ("Adiciona" + s).constData(), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    QAction* mo =
        framework::NovoMenuItem(menu, ("Modifica" + s).constData(), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return));
    QAction* ex = framework::NovoMenuItem(menu, ("Exclui" + s).constData(), QStringLiteral("&Exclui"),
                                          QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The menu items click the buttons and do no work of their own. Button, menu and shortcut thus
    // share one handler, and disabling a button also stops its menu item, as click does nothing on
    // a disabled button.
    QObject::connect(ad, &QAction::triggered, a, &QToolButton::click);
    QObject::connect(mo, &QAction::triggered, m, &QToolButton::click);
    QObject::connect(ex, &QAction::triggered, e, &QToolButton::click);
    framework::AttachPopupMenu(g, menu);
    // A double click on the grid modifies, again by way of the button.
    g->OnDblClick = [m](QObject*) { m->click(); };
}

}  // namespace

// ---------------------------------------------------------------- list dialogs

TF_PropriedadeRuralDetalheArrendatario::TF_PropriedadeRuralDetalheArrendatario(QWidget* owner, TDataSource* source)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_PropriedadeRuralDetalheArrendatario"));
    SetCaption(QStringLiteral("Detalhes do Arrendatário"));
    auto* f = entities::FormularioDialogo();
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    // The object names keep their own numbering and do not follow the member names: DBEditRegistro
    // is DBEdit2. Code that finds controls by name depends on them.
    DBEditRegistro = dbEdit(this, "DBEdit2", source, QStringLiteral("NUMERO_REGISTRO"));
    DBEditNome = dbEdit(this, "DBEdit3", source, QStringLiteral("NOME_PROPRIETARIO_ARRENDATARIO"), true);
    DBEditValor = new TDBNumEdit(this);
    DBEditValor->setObjectName(QStringLiteral("DBEdit4"));
    DBEditValor->SetDataSource(source);
    DBEditValor->SetDataField(QStringLiteral("VALOR_CUSTO_CONTRATO"));
    DBEditValor->SetDecimals(2);
    // Affects just how the amount is shown and typed; the field holds a plain number.
    DBEditValor->SetShowSeparator(true);
    DBEdit1 = dbEdit(this, "DBEdit1", source, QStringLiteral("VALIDADE_CONTRATO"));
    DBEditVencimento = new TDBDateEdit(this);
    DBEditVencimento->setObjectName(QStringLiteral("DBEdit5"));
    DBEditVencimento->SetDataSource(source);
    DBEditVencimento->SetDataField(QStringLiteral("DATA_VENCIMENTO"));
    auto* validade = new QHBoxLayout;
    validade->addWidget(DBEdit1);
    validade->addWidget(new QLabel(QStringLiteral("mês (s)"), this));
    f->addRow(QStringLiteral("Número do Registro"), DBEditRegistro);
    f->addRow(QStringLiteral("Nome"), DBEditNome);
    f->addRow(QStringLiteral("Valor do Contrato"), DBEditValor);
    f->addRow(QStringLiteral("Validade do Contrato"), validade);
    f->addRow(QStringLiteral("Vencimento"), DBEditVencimento);
    FormLayout->addLayout(f);
    FormLayout->addStretch(1);
    FirstTabField = DBEditRegistro;
    resize(440, 240);
    // Leaving the term recalculates the due date, which is the last field of the form and so comes
    // after it.
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
}

void TF_PropriedadeRuralDetalheArrendatario::DBEdit1Exit(QObject*)
{
    // Takes the lease query from the registered property screen, and falls back to this dialog's
    // own table if there is none.
    TQuery* q = F_PropriedadeRuralDetalhe ? F_PropriedadeRuralDetalhe->Q_Arrendatario : MainTable;
    // A field can be set just while its row is being inserted or edited, so leaving the term of a
    // row that is merely shown changes nothing.
    if (!q || !q->Editing())
        return;
    const double prazo = q->FieldByName(QStringLiteral("VALIDADE_CONTRATO"))->AsFloat();
    // Twelve days per unit of the term, as the system counts it (the date stays editable).
    const QDate hoje = GetDataServidor().date();
    q->FieldByName(QStringLiteral("DATA_VENCIMENTO"))->SetValue(QDateTime(hoje.addDays(qint64(prazo * 12)), QTime(0, 0)));
}

TF_PropriedadeRuralDetalheMatricula::TF_PropriedadeRuralDetalheMatricula(QWidget* owner, TDataSource* source)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_PropriedadeRuralDetalheMatricula"));
    SetCaption(QStringLiteral("Detalhes Matrícula"));
    auto* f = entities::FormularioDialogo();
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    DBEditNumero = dbEdit(this, "DBEdit1", source, QStringLiteral("NUMERO_MATRICULA"));
    DBEditAreaPlantada = dbEdit(this, "DBEdit2", source, QStringLiteral("AREA_PLANTADA"));
    DBEditAreaTotal = dbEdit(this, "DBEdit3", source, QStringLiteral("AREA_TOTAL"));
    // Puts the unit beside an area edit. The unit is no more than a label: the write statements of
    // Q_Matricula have no column for it, so areas must be entered in hectares.
    auto hectares = [this](QWidget* e) {
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(new QLabel(QStringLiteral("Hectares"), this));
        return h;
    };
    f->addRow(QStringLiteral("Número da Matrícula"), DBEditNumero);
    f->addRow(QStringLiteral("Área Plantada"), hectares(DBEditAreaPlantada));
    f->addRow(QStringLiteral("Área Total"), hectares(DBEditAreaTotal));
    FormLayout->addLayout(f);
    FormLayout->addStretch(1);
    FirstTabField = DBEditNumero;
    resize(400, 200);
}

TF_PropriedadeRuralSocioDetalhe::TF_PropriedadeRuralSocioDetalhe(QWidget* owner, TDataSource* source) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_PropriedadeRuralSocioDetalhe"));
    SetCaption(QStringLiteral("Propriedade Rural"));
    auto* f = entities::FormularioDialogo();
    f->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    // These are the aliases of Q_Socios, not the table's own column names. The lease and
    // registration dialogs use the raw names, because their queries select the whole row.
    DBEditNome = dbEdit(this, "DBEdit1", source, QStringLiteral("Nome"));
    DBEditDocumento = dbEdit(this, "DBEdit2", source, QStringLiteral("Documento"));
    DBEditPercentual = dbEdit(this, "DBEdit3", source, QStringLiteral("Percentual do Capital"));
    f->addRow(QStringLiteral("Nome"), DBEditNome);
    f->addRow(QStringLiteral("Documento"), DBEditDocumento);
    f->addRow(QStringLiteral("Percentual do Capital"), DBEditPercentual);
    FormLayout->addLayout(f);
    FormLayout->addStretch(1);
    FirstTabField = DBEditNome;
    resize(420, 190);
}

// ---------------------------------------------------------------- the screen

TF_PropriedadeRuralDetalhe::TF_PropriedadeRuralDetalhe(QWidget* owner, TDataSource* DS_Propriedade_)
    : TF_DetailGrid5(owner), DS_Propriedade(DS_Propriedade_)
{
    // The order of construction matters: a grid needs its source, a source its query, and the
    // lookups need the edits and buttons. So pages come first, then queries, sources, grids and
    // handlers. No list is opened here.
    setObjectName(QStringLiteral("F_PropriedadeRuralDetalhe"));
    SetCaption(QStringLiteral("Propriedade Rural"));
    resize(760, 520);
    TDataSource* ds = DS_Propriedade;
    // Binds an edit to the property record itself. Object names are plain ASCII, while the field
    // names are UTF-8 text with accents.
    auto edit = [&](QWidget* w, const char* name, const char* field, bool upper = false) {
        return dbEdit(w, QString::fromLatin1(name), ds, QString::fromUtf8(field), upper);
    };
    auto texto = [&](QWidget* w, const char* field) {
        auto* t = new TDBText(w);
        t->SetDataSource(ds);
        t->SetDataField(QString::fromUtf8(field));
        return t;
    };

    auto* topo = entities::FormularioDialogo();
    topo->setHorizontalSpacing(6);  // the screen's layout has no gap of its own
    DBEdit1 = edit(this, "DBEdit1", "Propriedade Rural");
    topo->addRow(QStringLiteral("Propriedade Rural"), DBEdit1);
    topo->addRow(QStringLiteral("Nome"), edit(this, "DBEdit2", "Nome"));
    FormLayout->addLayout(topo);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabGeral = PageControl1->AddPage(QStringLiteral("Geral"));
    TabDadosTecnicos = PageControl1->AddPage(QStringLiteral("Dados Técnicos"));
    // Not a fixed page: FormShow and the ownership radio group show it for a leased property and
    // hide it for an owned one.
    TabArrendatario = PageControl1->AddPage(QStringLiteral("Arrendatário"));
    TabMatriculas = PageControl1->AddPage(QStringLiteral("Matrículas"));
    TabCultura = PageControl1->AddPage(QStringLiteral("Cultura"));
    TabTalhao = PageControl1->AddPage(QStringLiteral("Talhão"));
    TabProfissionais = PageControl1->AddPage(QStringLiteral("Profissionais"));
    TabSocios = PageControl1->AddPage(QStringLiteral("Sócios"));
    FormLayout->addWidget(PageControl1, 1);

    // Geral
    auto* g = new QGridLayout(TabGeral);
    // The edits held in members are those that lookups or handlers need again. The other edits of
    // the page are made in place and work through their data binding alone.
    DBEdit7 = edit(TabGeral, "DBEdit7", "CEP");
    b_cep = botao(TabGeral, "b_cep");
    b_cep->setToolTip(QStringLiteral("Consulta CEP"));
    DBEdit6 = edit(TabGeral, "DBEdit6", "UF", true);
    b_UF = botao(TabGeral, "b_UF");
    DBEdit10 = edit(TabGeral, "DBEdit10", "Inscrição Estadual");
    // Places one row of the page. Button and description are optional, and a null leaves column 2
    // or 3 empty.
    auto linha = [&](int row, const QString& caption, QWidget* w, QWidget* b = nullptr, QWidget* d = nullptr) {
        g->addWidget(new QLabel(caption, TabGeral), row, 0);
        g->addWidget(w, row, 1);
        if (b)
            g->addWidget(b, row, 2);
        if (d)
            g->addWidget(d, row, 3);
    };
    linha(0, QStringLiteral("CEP"), DBEdit7, b_cep);
    linha(1, QStringLiteral("Cidade"), edit(TabGeral, "DBEdit8", "Cidade"));
    linha(2, QStringLiteral("Endereço"), edit(TabGeral, "DBEdit9", "Endereço"));
    linha(3, QStringLiteral("UF"), DBEdit6, b_UF, texto(TabGeral, "Desc Estado"));
    linha(4, QStringLiteral("Fone"), edit(TabGeral, "DBEdit12", "Fone"));
    linha(5, QStringLiteral("Complemento"), edit(TabGeral, "DBEdit13", "Complemento"));
    linha(6, QStringLiteral("Celular"), edit(TabGeral, "DBEdit14", "Celular"));
    linha(7, QStringLiteral("Inscrição Estadual"), DBEdit10);
    AdrockDBRadioGroup1 = new TDBRadioGroup(TabGeral);
    AdrockDBRadioGroup1->setObjectName(QStringLiteral("AdrockDBRadioGroup1"));
    AdrockDBRadioGroup1->setTitle(QStringLiteral("Tipo Posse"));
    AdrockDBRadioGroup1->SetItems({QStringLiteral("Proprietário"), QStringLiteral("Arrendatário")});
    // Values pair with the items by position: Proprietário stores P and Arrendatário stores A.
    // FormShow tests for A and the click handler for index 1, so a new order here must be followed
    // there.
    AdrockDBRadioGroup1->SetValues({QStringLiteral("P"), QStringLiteral("A")});
    AdrockDBRadioGroup1->SetDataSource(ds);
    AdrockDBRadioGroup1->SetDataField(QStringLiteral("Tipo Posse"));
    AdrockDBRadioGroup1->setMaximumHeight(90);
    g->addWidget(AdrockDBRadioGroup1, 8, 1, 1, 3);
    // Label, edit, button and description are all members because FormShow shows or hides the four
    // together.
    LPostoColeta = new QLabel(QStringLiteral("Posto Coleta"), TabGeral);
    DBEdit11 = edit(TabGeral, "DBEdit11", "Código Posto Coleta", true);
    b_posto_coleta = botao(TabGeral, "b_posto_coleta");
    DBTextPosto = texto(TabGeral, "Nome Posto");
    g->addWidget(LPostoColeta, 9, 0);
    g->addWidget(DBEdit11, 9, 1);
    g->addWidget(b_posto_coleta, 9, 2);
    g->addWidget(DBTextPosto, 9, 3);
    auto* cartorio = new QGroupBox(QStringLiteral("Cartório"), TabGeral);
    // The box has a grid of its own, so its column widths do not depend on those of the page.
    auto* gc = new QGridLayout(cartorio);
    DBEdit16 = edit(cartorio, "DBEdit16", "UF Cartório", true);
    b_UFCartorio = botao(cartorio, "b_UFCartorio");
    gc->addWidget(new QLabel(QStringLiteral("Cartório"), cartorio), 0, 0);
    gc->addWidget(edit(cartorio, "DBEdit15", "Cartório"), 0, 1, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("Cidade"), cartorio), 1, 0);
    gc->addWidget(edit(cartorio, "DBEdit17", "Cidade Cartório"), 1, 1, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("UF"), cartorio), 2, 0);
    gc->addWidget(DBEdit16, 2, 1);
    gc->addWidget(b_UFCartorio, 2, 2);
    gc->addWidget(texto(cartorio, "Desc Estado Cartório"), 2, 3);
    gc->addWidget(new QLabel(QStringLiteral("Fone"), cartorio), 3, 0);
    gc->addWidget(edit(cartorio, "DBEdit18", "Fone Cartório"), 3, 1);
    gc->setRowStretch(4, 1);
    // Covers rows 0 to 9 of column 4, beside everything from the CEP to the collection post. The
    // alignment keeps it at its natural height at the top.
    g->addWidget(cartorio, 0, 4, 10, 1, Qt::AlignTop);
    // Row 10 is empty and takes the spare height, so the rows above stay close together.
    g->setRowStretch(10, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(4, 2);

    // Dados Técnicos
    auto* t = new QGridLayout(TabDadosTecnicos);
    DBEdit20 = edit(TabDadosTecnicos, "DBEdit20", "Unidade Área");
    b_UnidadeArea = botao(TabDadosTecnicos, "b_UnidadeArea");
    DBEdit25 = edit(TabDadosTecnicos, "DBEdit25", "Unidade Produtividade");
    b_UnidadeProducao = botao(TabDadosTecnicos, "b_UnidadeProducao");
    // Shared row counter: the lambda below captures it by reference and raises it after each row.
    // Its eight calls fill rows 0 to 7, and the check box and the two group boxes go on with 8, 9
    // and 10.
    int r = 0;
    auto tl = [&](const QString& caption, QWidget* w, QWidget* b = nullptr, QWidget* d = nullptr) {
        t->addWidget(new QLabel(caption, TabDadosTecnicos), r, 0);
        t->addWidget(w, r, 1);
        if (b)
            t->addWidget(b, r, 2);
        if (d)
            t->addWidget(d, r, 3);
        // Raised even if the row has no button or description, so the next caption starts on a
        // free row.
        ++r;
    };
    tl(QStringLiteral("Unidade Área"), DBEdit20, b_UnidadeArea, texto(TabDadosTecnicos, "Desc Unidade Area"));
    tl(QStringLiteral("Área Própria"), edit(TabDadosTecnicos, "DBEdit21", "Área Própria"));
    tl(QStringLiteral("Área Arrendada"), edit(TabDadosTecnicos, "DBEdit22", "Área Arrendada"));
    tl(QStringLiteral("Área Total"), edit(TabDadosTecnicos, "DBEdit23", "Área Total"));
    tl(QStringLiteral("Coord. Geo-Referenciada"), edit(TabDadosTecnicos, "DBEdit24", "Coordenada Geo-Referenciada"));
    tl(QStringLiteral("Unidade Produtividade"), DBEdit25, b_UnidadeProducao,
       texto(TabDadosTecnicos, "Desc Unidade Produtividade"));
    tl(QStringLiteral("Produtividade"), edit(TabDadosTecnicos, "DBEdit26", "Produtividade"));
    tl(QStringLiteral("Nível Tecnológico"), edit(TabDadosTecnicos, "DBEdit27", "Nível Tecnológico"));
    auto* plantio = new TDBCheckBox(TabDadosTecnicos);
    plantio->setText(QStringLiteral("Plantio Direto"));
    plantio->SetDataSource(ds);
    plantio->SetDataField(QStringLiteral("Plantio Direto"));
    t->addWidget(plantio, r++, 1);
    auto* precisao = new QGroupBox(QStringLiteral("Agricultura Precisão"), TabDadosTecnicos);
    auto* gp = new QHBoxLayout(precisao);
    auto* possui = new TDBCheckBox(precisao);
    possui->setText(QStringLiteral("Possui"));
    possui->SetDataSource(ds);
    possui->SetDataField(QStringLiteral("Possui Agricultura Precisão"));
    gp->addWidget(possui);
    gp->addWidget(new QLabel(QStringLiteral("Empresa"), precisao));
    gp->addWidget(edit(precisao, "DBEdit28", "Agricultura Precisão"), 1);
    // The box spans the four columns used by caption, edit, button and description.
    t->addWidget(precisao, r++, 0, 1, 4);
    auto* produtos = new QGroupBox(QStringLiteral(" Produtos Anteriormente Aplicados "), TabDadosTecnicos);
    auto* memo = new TDBMemo(produtos);
    memo->SetDataSource(ds);
    memo->SetDataField(QStringLiteral("Produtos Usados"));
    (new QVBoxLayout(produtos))->addWidget(memo);
    t->addWidget(produtos, r++, 0, 1, 4);
    t->setColumnStretch(3, 1);

    // Profissionais
    auto* p = new QGridLayout(TabProfissionais);
    struct Grupo {
        const char* titulo;
        // Pairs of caption and property field. A group can have more lines than the others, as the
        // agronomist has four and the rest two.
        std::vector<std::pair<const char*, const char*>> campos;
    };
    const Grupo grupos[] = {
        {"Agrônomo",
         {{"Nome", "Agronomo"}, {"Fone", "Fone Agronomo"}, {"Celular", "Celular Agronomo"}, {"Contato", "Contato Agronomo"}}},
        {"Responsável Técnico", {{"Nome", "Responsável Técnico"}, {"Fone", "Fone Responsável Técnico"}}},
        {"Administrador", {{"Nome", "Administrador"}, {"Fone", "Fone Administrador"}}},
        {"Comprador", {{"Nome", "Comprador"}, {"Fone", "Fone Comprador"}}}};
    int gi = 0;
    for (const Grupo& gr : grupos) {
        auto* box = new QGroupBox(QString::fromUtf8(gr.titulo), TabProfissionais);
        auto* f = new QFormLayout(box);
        for (const auto& [rotulo, campo] : gr.campos)
            f->addRow(QString::fromUtf8(rotulo), dbEdit(box, QString(), ds, QString::fromUtf8(campo)));
        // Quotient and remainder fill a grid two wide: groups 0 and 1 go to the first row, 2 and 3
        // to the second.
        p->addWidget(box, gi / 2, gi % 2);
        ++gi;
    }

    // The lists.
    Q_CulturaSafra = lista(
        this, "Q_CulturaSafra",
        QStringLiteral(
            "SELECT p.ID_PROPRIEDADE_RURAL_CULTURA, p.ID_PROPRIEDADE_RURAL, p.ID_CULTURA, p.ID_VARIEDADE,\n"
            "       CASE WHEN p.SAFRA_SAFRINHA = 1 THEN 'Safra' ELSE 'Safrinha' END \"Safra / Safrinha\",\n"
            "       p.AREA_PLANTIO \"Área Plantio\", p.UNIDADE_PLANTIO \"Unidade Plantio\",\n"
            "       p.PRODUTIVIDADE_ESTIMADA \"Produtividade Estimada\", p.UNIDADE_PRODUTIVIDADE \"Unidade Produtividade\",\n"
            "       c.DESCRICAO \"Descrição Cultura\", c.CODIGO_CULTURA \"Cultura\",\n"
            "       v.DESCRICAO \"Descrição Variedade\", v.CODIGO_VARIEDADE \"Variedade\",\n"
            "       up.DESCRICAO \"Desc Unidade Plantio\", upr.DESCRICAO \"Desc Unidade Produtividade\"\n"
            "  FROM tavro_agr.propriedade_rural_cultura p\n"
            "  JOIN tavro_agr.cultura c ON c.id_cultura = p.id_cultura\n"
            "  LEFT JOIN tavro_agr.variedade v ON v.id_variedade = p.id_variedade\n"
            "  LEFT JOIN tavro_mat.unidade_medida up ON up.codigo_unidade_medida = p.unidade_plantio\n"
            "  LEFT JOIN tavro_mat.unidade_medida upr ON upr.codigo_unidade_medida = p.unidade_produtividade\n"
            " WHERE p.id_propriedade_rural = :Propriedade_Rural\n"
            "/* Clausula WHERE */\n/* Clausula ORDER BY */"));
    // Codes become keys on insert and on update alike, so a changed code is stored.
    const QString culturaPorCodigo = QStringLiteral("(SELECT id_cultura FROM tavro_agr.cultura WHERE codigo_cultura = %1)");
    // The %1 is replaced by a parameter name. A code with no row in the table makes the subselect
    // yield null, so no key is stored.
    const QString variedadePorCodigo =
        QStringLiteral("(SELECT id_variedade FROM tavro_agr.variedade WHERE codigo_variedade = %1)");
    // Holds the three statements and the map of their parameters. The map is needed because the
    // aliases contain blanks and accents, which a parameter name cannot.
    TEscritaLista culturas;
    // The inner arg puts the parameter into each subselect, and the outer one puts both subselects
    // into the statement: %1 ends as the crop key found by :CULTURA, %2 as the variety key found
    // by :VARIEDADE. The text Safra becomes 1, the rest 0.
    culturas.insert =
        QStringLiteral(
            "INSERT INTO tavro_agr.propriedade_rural_cultura (id_propriedade_rural_cultura, id_propriedade_rural, id_cultura, "
            "id_variedade, safra_safrinha, area_plantio, unidade_plantio, produtividade_estimada, unidade_produtividade)\n"
            "VALUES (:ID, :PROPRIEDADE, %1, %2, CASE WHEN :SAFRA = 'Safra' THEN 1 ELSE 0 END, :AREA, :UNIDADE, :PRODUTIVIDADE, "
            ":UNIDADE_PROD)")
            .arg(culturaPorCodigo.arg(QStringLiteral(":CULTURA")), variedadePorCodigo.arg(QStringLiteral(":VARIEDADE")));
    // Repeats the translations of the insert, so both ways of saving store the same keys. The row
    // is found by the key it had before the change.
    culturas.modify =
        QStringLiteral(
            "UPDATE tavro_agr.propriedade_rural_cultura SET id_propriedade_rural = :PROPRIEDADE, id_cultura = %1, "
            "id_variedade = %2, safra_safrinha = CASE WHEN :SAFRA = 'Safra' THEN 1 ELSE 0 END, area_plantio = :AREA, "
            "unidade_plantio = :UNIDADE, produtividade_estimada = :PRODUTIVIDADE, unidade_produtividade = :UNIDADE_PROD\n"
            "WHERE id_propriedade_rural_cultura = :OLD_ID")
            .arg(culturaPorCodigo.arg(QStringLiteral(":CULTURA")), variedadePorCodigo.arg(QStringLiteral(":VARIEDADE")));
    culturas.remove =
        QStringLiteral("DELETE FROM tavro_agr.propriedade_rural_cultura WHERE id_propriedade_rural_cultura = :OLD_ID");
    // Parameter on the left, query column on the right. Cultura and Variedade are the codes the
    // user edits, not the ID columns, which the dialog leaves as they were read.
    culturas.campos = {{"ID", "ID_PROPRIEDADE_RURAL_CULTURA"},
                       {"PROPRIEDADE", "ID_PROPRIEDADE_RURAL"},
                       {"CULTURA", "Cultura"},
                       {"VARIEDADE", "Variedade"},
                       {"SAFRA", "Safra / Safrinha"},
                       {"AREA", "Área Plantio"},
                       {"UNIDADE", "Unidade Plantio"},
                       {"PRODUTIVIDADE", "Produtividade Estimada"},
                       {"UNIDADE_PROD", "Unidade Produtividade"}};
    // Comes last, once the statements and the map are complete.
    culturas.Instala(Q_CulturaSafra);

    // Crop and variety are each joined twice, for the earlier and the current planting. All the
    // joins are left joins, so a plot without crop, variety or unit is still listed.
    Q_Talhao = lista(
        this, "Q_Talhao",
        QStringLiteral(
            "SELECT t.ID_TALHAO, t.NOME \"Nome\", t.ID_PROPRIEDADE_RURAL, t.AREA \"Área\", t.UNIDADE_AREA \"Unidade Área\",\n"
            "       t.ID_CULTURA_ANTERIOR, t.ID_VARIEDADE_ANTERIOR, t.ID_CULTURA_ATUAL, t.ID_VARIEDADE_ATUAL,\n"
            "       t.COORDENADA_GEO_REFERENCIADA \"Coordenada Geo Referenciada\",\n"
            "       va.DESCRICAO \"Descrição Variedade Anterior\", va.CODIGO_VARIEDADE \"Variedade Anterior\",\n"
            "       vt.DESCRICAO \"Descrição Variedade Atual\", vt.CODIGO_VARIEDADE \"Variedade Atual\",\n"
            "       ca.DESCRICAO \"Descrição Cultura Anterior\", ca.CODIGO_CULTURA \"Cultura Anterior\",\n"
            "       ct.DESCRICAO \"Descrição Cultura Atual\", ct.CODIGO_CULTURA \"Cultura Atual\",\n"
            "       u.DESCRICAO \"Desc Unidade Área\"\n"
            "  FROM tavro_agr.talhao t\n"
            "  LEFT JOIN tavro_agr.cultura ca ON ca.id_cultura = t.id_cultura_anterior\n"
            "  LEFT JOIN tavro_agr.cultura ct ON ct.id_cultura = t.id_cultura_atual\n"
            "  LEFT JOIN tavro_agr.variedade va ON va.id_variedade = t.id_variedade_anterior\n"
            "  LEFT JOIN tavro_agr.variedade vt ON vt.id_variedade = t.id_variedade_atual\n"
            "  LEFT JOIN tavro_mat.unidade_medida u ON u.codigo_unidade_medida = t.unidade_area\n"
            " WHERE t.id_propriedade_rural = :Propriedade_Rural\n"
            "/* Clausula WHERE */\n/* Clausula ORDER BY */"));
    TEscritaLista talhoes;
    // Four subselects in a fixed order: earlier crop, earlier variety, current crop, current
    // variety. The insert and the update below name their columns in this same order, and must
    // keep to it.
    const QString chaves =
        QStringLiteral("%1, %2, %3, %4")
            .arg(culturaPorCodigo.arg(QStringLiteral(":CULTURA_ANT")), variedadePorCodigo.arg(QStringLiteral(":VARIEDADE_ANT")),
                 culturaPorCodigo.arg(QStringLiteral(":CULTURA_ATU")), variedadePorCodigo.arg(QStringLiteral(":VARIEDADE_ATU")));
    talhoes.insert =
        QStringLiteral(
            "INSERT INTO tavro_agr.talhao (id_talhao, nome, id_propriedade_rural, area, unidade_area, id_cultura_anterior, "
            "id_variedade_anterior, id_cultura_atual, id_variedade_atual, coordenada_geo_referenciada)\n"
            "VALUES (:ID, :NOME, :PROPRIEDADE, :AREA, :UNIDADE, %1, :COORDENADA)")
            .arg(chaves);
    // Assigns the four keys as one row from a single select, so the same text serves here and in
    // the insert's list of values.
    talhoes.modify =
        QStringLiteral(
            "UPDATE tavro_agr.talhao SET nome = :NOME, id_propriedade_rural = :PROPRIEDADE, area = :AREA, unidade_area = :UNIDADE, "
            "(id_cultura_anterior, id_variedade_anterior, id_cultura_atual, id_variedade_atual) = (SELECT %1), "
            "coordenada_geo_referenciada = :COORDENADA\nWHERE id_talhao = :OLD_ID")
            .arg(chaves);
    talhoes.remove = QStringLiteral("DELETE FROM tavro_agr.talhao WHERE id_talhao = :OLD_ID");
    talhoes.campos = {{"ID", "ID_TALHAO"},
                      {"NOME", "Nome"},
                      {"PROPRIEDADE", "ID_PROPRIEDADE_RURAL"},
                      {"AREA", "Área"},
                      {"UNIDADE", "Unidade Área"},
                      {"CULTURA_ANT", "Cultura Anterior"},
                      {"VARIEDADE_ANT", "Variedade Anterior"},
                      {"CULTURA_ATU", "Cultura Atual"},
                      {"VARIEDADE_ATU", "Variedade Atual"},
                      {"COORDENADA", "Coordenada Geo Referenciada"}};
    talhoes.Instala(Q_Talhao);

    // A single table with no codes to turn into keys; aliases are used just for the captions and
    // the dialog's fields.
    Q_Socios = lista(this, "Q_Socios",
                     QStringLiteral("SELECT s.ID_SOCIO, s.ID_PROPRIEDADE_RURAL, s.NOME \"Nome\", s.DOCUMENTO \"Documento\",\n"
                                    "       s.PERCENTUAL_CAPITAL \"Percentual do Capital\"\n"
                                    "  FROM tavro_agr.socio s\n WHERE s.id_propriedade_rural = :Propriedade_Rural\n"
                                    "/* Clausula WHERE */\n/* Clausula ORDER BY */"));
    TEscritaLista socios;
    socios.insert = QStringLiteral(
        "INSERT INTO tavro_agr.socio (id_socio, id_propriedade_rural, nome, documento, percentual_capital)\n"
        "VALUES (:ID, :PROPRIEDADE, :NOME, :DOCUMENTO, :PERCENTUAL)");
    // The key is written too, but the row is sought by its old value, so it is still found if
    // ID_SOCIO has changed.
    socios.modify = QStringLiteral(
        "UPDATE tavro_agr.socio SET id_socio = :ID, id_propriedade_rural = :PROPRIEDADE, nome = :NOME, "
        "documento = :DOCUMENTO, percentual_capital = :PERCENTUAL\nWHERE id_socio = :OLD_ID");
    socios.remove = QStringLiteral("DELETE FROM tavro_agr.socio WHERE id_socio = :OLD_ID");
    socios.campos = {{"ID", "ID_SOCIO"},
                     {"PROPRIEDADE", "ID_PROPRIEDADE_RURAL"},
                     {"NOME", "Nome"},
                     {"DOCUMENTO", "Documento"},
                     {"PERCENTUAL", "Percentual do Capital"}};
    socios.Instala(Q_Socios);

    // The parameter has another name here than in the three lists above, and FormShow must set it
    // under this one. The latest due date comes first.
    Q_Arrendatario = lista(
        this, "Q_Arrendatario",
        QStringLiteral(
            "SELECT A.*\n  FROM TAVRO_AGR.PROPRIEDADE_RURAL_ARRENDAT A\n WHERE A.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
            " ORDER BY A.DATA_VENCIMENTO DESC"));
    // The query selects the columns under their own names, so the parameters match the fields by
    // name and no map is needed.
    Upd_Arrendatario = new TUpdateSQL(this);
    // ID_PROPRIEDADE_RURAL is left out of the update: a lease stays with the property for which it
    // was inserted.
    Upd_Arrendatario->ModifySQL().SetText(QStringLiteral(
        "UPDATE TAVRO_AGR.PROPRIEDADE_RURAL_ARRENDAT SET VALIDADE_CONTRATO = :VALIDADE_CONTRATO, DATA_VENCIMENTO = :DATA_VENCIMENTO, "
        "NUMERO_REGISTRO = :NUMERO_REGISTRO, NOME_PROPRIETARIO_ARRENDATARIO = :NOME_PROPRIETARIO_ARRENDATARIO, "
        "VALOR_CUSTO_CONTRATO = :VALOR_CUSTO_CONTRATO\nWHERE ID_PROPRIEDADE_RURAL_ARRENDAT = :OLD_ID_PROPRIEDADE_RURAL_ARRENDAT"));
    Upd_Arrendatario->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TAVRO_AGR.PROPRIEDADE_RURAL_ARRENDAT (ID_PROPRIEDADE_RURAL_ARRENDAT, ID_PROPRIEDADE_RURAL, VALIDADE_CONTRATO, "
        "DATA_VENCIMENTO, NUMERO_REGISTRO, NOME_PROPRIETARIO_ARRENDATARIO, VALOR_CUSTO_CONTRATO)\nVALUES "
        "(:ID_PROPRIEDADE_RURAL_ARRENDAT, :ID_PROPRIEDADE_RURAL, :VALIDADE_CONTRATO, :DATA_VENCIMENTO, :NUMERO_REGISTRO, "
        ":NOME_PROPRIETARIO_ARRENDATARIO, :VALOR_CUSTO_CONTRATO)"));
    Upd_Arrendatario->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TAVRO_AGR.PROPRIEDADE_RURAL_ARRENDAT WHERE ID_PROPRIEDADE_RURAL_ARRENDAT = :OLD_ID_PROPRIEDADE_RURAL_ARRENDAT"));
    Q_Arrendatario->SetUpdateObject(Upd_Arrendatario);

    Q_Matricula = lista(
        this, "Q_Matricula",
        QStringLiteral(
            "SELECT M.*\n  FROM TAVRO_AGR.PROPRIEDADE_RURAL_MATRICULA M\n WHERE M.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL"));
    Upd_Matricula = new TUpdateSQL(this);
    // As with leases, the update leaves the owning property alone and finds the row by its old
    // key.
    Upd_Matricula->ModifySQL().SetText(QStringLiteral(
        "UPDATE TAVRO_AGR.PROPRIEDADE_RURAL_MATRICULA SET NUMERO_MATRICULA = :NUMERO_MATRICULA, AREA_PLANTADA = :AREA_PLANTADA, "
        "AREA_TOTAL = :AREA_TOTAL\nWHERE ID_PROPRIEDADE_RURAL_MATRICULA = :OLD_ID_PROPRIEDADE_RURAL_MATRICULA"));
    Upd_Matricula->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TAVRO_AGR.PROPRIEDADE_RURAL_MATRICULA (ID_PROPRIEDADE_RURAL_MATRICULA, ID_PROPRIEDADE_RURAL, NUMERO_MATRICULA, "
        "AREA_PLANTADA, AREA_TOTAL)\nVALUES (:ID_PROPRIEDADE_RURAL_MATRICULA, :ID_PROPRIEDADE_RURAL, :NUMERO_MATRICULA, "
        ":AREA_PLANTADA, :AREA_TOTAL)"));
    Upd_Matricula->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM TAVRO_AGR.PROPRIEDADE_RURAL_MATRICULA WHERE ID_PROPRIEDADE_RURAL_MATRICULA = :OLD_ID_PROPRIEDADE_RURAL_MATRICULA"));
    Q_Matricula->SetUpdateObject(Upd_Matricula);

    // Makes a source owned by the screen. The list dialogs are bound to these sources, so they
    // must be gone before the screen's children are destroyed.
    auto fonte = [this](TDataSet* q) {
        auto* s = new TDataSource(this);
        s->SetDataSet(q);
        return s;
    };
    Ds_CulturaSafra = fonte(Q_CulturaSafra);
    DS_Talhao = fonte(Q_Talhao);
    DS_Socios = fonte(Q_Socios);
    DS_Arrendatario = fonte(Q_Arrendatario);
    DS_Matricula = fonte(Q_Matricula);

    // The grid shows the names of crop and variety; their codes appear in the dialog.
    GridSafra = grade(TabCultura, "GridSafra", Ds_CulturaSafra,
                      {{"Descrição Cultura", "Cultura"},
                       {"Descrição Variedade", "Variedade"},
                       {"Área Plantio", "Área Plantio"},
                       {"Unidade Plantio", "Un"},
                       {"Safra / Safrinha", "Safra / Safrinha"}});
    abaLista(TabCultura, GridSafra, BtAdicionaSafra, BtModificaSafra, BtExcluiSafra, "BtAdicionaSafra", "BtModificaSafra",
             "BtExcluiSafra");
    GridTalhao = grade(TabTalhao, "GridTalhao", DS_Talhao,
                       {{"Nome", "Nome"},
                        {"Área", "Área"},
                        {"Unidade Área", "Unidade Área"},
                        {"Coordenada Geo Referenciada", "Coord. Geo Referenciada"}});
    abaLista(TabTalhao, GridTalhao, BtAdicionaTalhao, BtModificaTalhao, BtExcluiTalhao, "BtAdicionaTalhao", "BtModificaTalhao",
             "BtExcluiTalhao");
    // The partner tab also holds the group name, and abaLista installs its own layout on the
    // widget it gets. A widget has room for one layout, hence the inner widget for the list.
    auto* socioAba = new QWidget(TabSocios);
    auto* socioLayout = new QVBoxLayout(TabSocios);
    auto* grupo = new QFormLayout;
    // The group name is a field of the property, not of a partner, so it is bound to the property
    // source.
    grupo->addRow(QStringLiteral("Nome do Grupo"),
                  dbEdit(TabSocios, QStringLiteral("DBEdit29"), ds, QStringLiteral("Nome Grupo")));
    socioLayout->addLayout(grupo);
    socioLayout->addWidget(socioAba, 1);
    GridSocios = grade(socioAba, "GridSocios", DS_Socios,
                       {{"Nome", "Nome"}, {"Documento", "Documento"}, {"Percentual do Capital", "(%) do Capital"}});
    abaLista(socioAba, GridSocios, btadionasocio, btmodificasocio, btexcluisocio, "btadionasocio", "btmodificasocio",
             "btexcluisocio");
    GridArrendatario = grade(TabArrendatario, "GridArrendatario", DS_Arrendatario,
                             {{"VALIDADE_CONTRATO", "Validade Contrato (mês)"},
                              {"DATA_VENCIMENTO", "Vencimento"},
                              {"NUMERO_REGISTRO", "Número do Registro"},
                              {"NOME_PROPRIETARIO_ARRENDATARIO", "Arrendatário"},
                              {"VALOR_CUSTO_CONTRATO", "Valor Contrato"}});
    abaLista(TabArrendatario, GridArrendatario, b_AdicionaArrend, b_modificaArrend, b_ExcluiArrend, "b_AdicionaArrend",
             "b_modificaArrend", "b_ExcluiArrend");
    GridMatricula =
        grade(TabMatriculas, "GridMatricula", DS_Matricula,
              {{"NUMERO_MATRICULA", "Número da Matrícula"}, {"AREA_PLANTADA", "Área Plantada"}, {"AREA_TOTAL", "Área Total"}});
    // Undoes the read-only setting made by grade, so registrations can be edited in the grid as
    // well as in their dialog.
    GridMatricula->SetReadOnly(false);
    abaLista(TabMatriculas, GridMatricula, b_AdicionaMatricula, b_ModificaMatricula, b_ExcluiMatricula, "b_AdicionaMatricula",
             "b_ModificaMatricula", "b_ExcluiMatricula");
    // The menus need the buttons that abaLista has just made, so these calls must follow it.
    menuLista(GridSafra, 1, BtAdicionaSafra, BtModificaSafra, BtExcluiSafra);
    menuLista(GridTalhao, 2, BtAdicionaTalhao, BtModificaTalhao, BtExcluiTalhao);
    menuLista(GridSocios, 3, btadionasocio, btmodificasocio, btexcluisocio);
    // These three queries carry the ORDER BY mark, whereas the leases have a fixed order. The grid
    // is captured by value, since the loop variable is gone by the time a title is clicked.
    for (framework::TDBGrid* gr : {GridSafra, GridTalhao, GridSocios})
        gr->OnTitleClick = [this, gr](QObject*, framework::TColumn* c) { CliqueTitulo(gr, c); };

    // New-row defaults of the lists.
    Q_CulturaSafra->AfterInsert = [this](TDataSet* d) {
        // The key is read at the moment of the insert, so the new row belongs to the property on
        // which the screen stands then.
        d->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetAsFloat(idPropriedade());
        d->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_CULTURA"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_AGR.SQ_PROPRIEDADE_RURAL_CULTURA")));
        // The default is the text, not 1: the field holds the words of the select, and the insert
        // statement turns them into the number.
        d->FieldByName(QStringLiteral("Safra / Safrinha"))->SetAsString(QStringLiteral("Safra"));
    };
    // A new plot gets its keys at once, before its dialog is filled in; area, unit and crops stay
    // empty for the user.
    Q_Talhao->AfterInsert = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetAsFloat(idPropriedade());
        d->FieldByName(QStringLiteral("ID_TALHAO"))->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_AGR.SQ_TALHAO")));
    };
    Q_Socios->AfterInsert = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetAsFloat(idPropriedade());
        d->FieldByName(QStringLiteral("ID_SOCIO"))->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_AGR.SQ_SOCIO")));
    };
    Q_Arrendatario->AfterInsert = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_ARRENDAT"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_AGR.SQ_PROPRIEDADE_RURAL_ARRENDAT")));
        d->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetAsFloat(idPropriedade());
        // Sets 0 just where the field is still null, so a value already there is kept.
        if (d->FieldByName(QStringLiteral("VALOR_CUSTO_CONTRATO"))->IsNull())
            d->FieldByName(QStringLiteral("VALOR_CUSTO_CONTRATO"))->SetAsFloat(0);
    };
    Q_Matricula->AfterInsert = [this](TDataSet* d) {
        d->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_MATRICULA"))
            ->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_AGR.SQ_PROPRIEDADE_RURAL_MATRICULA")));
        d->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetAsFloat(idPropriedade());
    };
    Q_Socios->AfterOpen = [](TDataSet* d) {
        // Formats are set on opening, when the fields exist. A share of 12.5 is shown with two
        // decimals, as 12.50.
        d->FieldByName(QStringLiteral("Percentual do Capital"))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    Q_Matricula->AfterOpen = [](TDataSet* d) {
        // Groups the thousands and drops the decimals: 1234.56 is shown as 1,235, with the
        // separator of the locale. The value in the field is not rounded.
        d->FieldByName(QStringLiteral("AREA_PLANTADA"))->SetDisplayFormat(QStringLiteral(",0"));
        d->FieldByName(QStringLiteral("AREA_TOTAL"))->SetDisplayFormat(QStringLiteral(",0"));
    };

    // Code fields (the CEP has its own check); an emptied code names no row: its description empties.
    auto unidades = [] {
        // Description first and code second, so the column numbers are 2, 1. The order stands in
        // the statement itself, and no order column is passed.
        return F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT descricao \"Descrição Unidade Medida\", codigo_unidade_medida \"Unidade Medida\" "
                           "FROM TAVRO_MAT.UNIDADE_MEDIDA ORDER BY codigo_unidade_medida"),
            2, 1, 1, pgSingle, QString());
    };
    auto estados = [] {
        // Here the code is the first column and the name the second, so the numbers are 1, 2.
        return F_PesquisaGlobal5->Open(QStringLiteral("SELECT uf \"Código\", Nome \"Descrição\" FROM TAVRO_MAT.Estado"), 1, 2, 1,
                                       pgWordSearch, QString());
    };
    auto postos = [] {
        return F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT Codigo_Posto_Coleta \"Código Posto Coleta\", Nome_Posto \"Descrição\" "
                           "FROM TAVRO_AGR.POSTO_COLETA"),
            1, 2, 1, pgWordSearch, QString());
    };
    const QString un = QStringLiteral("TAVRO_MAT.UNIDADE_MEDIDA");
    // Kept in a member because b_cepClick needs the UF entry again. Each entry ties an edit to its
    // lookup: SP in DBEdit6 is sought as UF in TAVRO_MAT.Estado, and the Nome found goes to "Desc
    // Estado". The two unit entries share a table and a search but fill different columns.
    CamposCodificados = {
        {DBEdit20,
         {QStringLiteral("Unidade Área"), QStringLiteral("Desc Unidade Area"), un, QStringLiteral("descricao"),
          QStringLiteral("codigo_unidade_medida"), false, unidades, entities::TCodigoVazio::Limpa}},
        {DBEdit25,
         {QStringLiteral("Unidade Produtividade"), QStringLiteral("Desc Unidade Produtividade"), un, QStringLiteral("descricao"),
          QStringLiteral("codigo_unidade_medida"), false, unidades, entities::TCodigoVazio::Limpa}},
        {DBEdit6,
         {QStringLiteral("UF"), QStringLiteral("Desc Estado"), QStringLiteral("TAVRO_MAT.Estado"), QStringLiteral("Nome"),
          QStringLiteral("UF"), false, estados, entities::TCodigoVazio::Limpa}},
        {DBEdit16,
         {QStringLiteral("UF Cartório"), QStringLiteral("Desc Estado Cartório"), QStringLiteral("TAVRO_MAT.Estado"),
          QStringLiteral("Nome"), QStringLiteral("UF"), false, estados, entities::TCodigoVazio::Limpa}},
        {DBEdit11,
         {QStringLiteral("Código Posto Coleta"), QStringLiteral("Nome Posto"), QStringLiteral("TAVRO_AGR.POSTO_COLETA"),
          QStringLiteral("Nome_Posto"), QStringLiteral("Codigo_Posto_Coleta"), false, postos, entities::TCodigoVazio::Limpa}},
    };
    // Pairs each coded edit with the button that opens its search. A new coded field needs a line
    // here and an entry in CamposCodificados.
    const std::pair<TDBEdit*, QToolButton*> botoes[] = {{DBEdit20, b_UnidadeArea},
                                                        {DBEdit25, b_UnidadeProducao},
                                                        {DBEdit6, b_UF},
                                                        {DBEdit16, b_UFCartorio},
                                                        {DBEdit11, b_posto_coleta}};
    // Finds the lookup of each edit by comparing pointers. An edit without an entry is passed over
    // silently and its button stays without effect.
    for (const auto& [e, b] : botoes)
        for (const auto& [edit2, campo] : CamposCodificados)
            if (edit2 == e)
                entities::LigaCampoCodificado(
                    e, b, [this] { return static_cast<TDataSet*>(MainTable); }, campo);
    // The CEP is not among the coded fields because its check fills several columns and can refuse
    // the code. It gets the search key and an exit handler of its own.
    BindSearchKey(DBEdit7, b_cep);
    DBEdit7->OnExit = [this](QObject* s) { DBEdit7Exit(s); };

    on(b_cep, &QToolButton::clicked, this, [this](bool) { b_cepClick(b_cep); });
    // Lets the lease tab follow the choice at once, without waiting for the record to be saved.
    AdrockDBRadioGroup1->OnClick = [this](QObject* s) { AdrockDBRadioGroup1Click(s); };
    // One table ties the fifteen list buttons to their handlers, so a button left out of it does
    // nothing. Menu items and double clicks arrive here too, as they click these buttons.
    const std::pair<QToolButton*, void (TF_PropriedadeRuralDetalhe::*)(QObject*)> acoes[] = {
        {BtAdicionaSafra, &TF_PropriedadeRuralDetalhe::BtAdicionaSafraClick},
        {BtModificaSafra, &TF_PropriedadeRuralDetalhe::BtModificaSafraClick},
        {BtExcluiSafra, &TF_PropriedadeRuralDetalhe::BtExcluiSafraClick},
        {BtAdicionaTalhao, &TF_PropriedadeRuralDetalhe::BtAdicionaTalhaoClick},
        {BtModificaTalhao, &TF_PropriedadeRuralDetalhe::BtModificaTalhaoClick},
        {BtExcluiTalhao, &TF_PropriedadeRuralDetalhe::BtExcluiTalhaoClick},
        {btadionasocio, &TF_PropriedadeRuralDetalhe::btadionasocioClick},
        {btmodificasocio, &TF_PropriedadeRuralDetalhe::btmodificasocioClick},
        {btexcluisocio, &TF_PropriedadeRuralDetalhe::btexcluisocioClick},
        {b_AdicionaArrend, &TF_PropriedadeRuralDetalhe::b_AdicionaArrendClick},
        {b_modificaArrend, &TF_PropriedadeRuralDetalhe::b_modificaArrendClick},
        {b_ExcluiArrend, &TF_PropriedadeRuralDetalhe::b_ExcluiArrendClick},
        {b_AdicionaMatricula, &TF_PropriedadeRuralDetalhe::b_AdicionaMatriculaClick},
        {b_ModificaMatricula, &TF_PropriedadeRuralDetalhe::b_ModificaMatriculaClick},
        {b_ExcluiMatricula, &TF_PropriedadeRuralDetalhe::b_ExcluiMatriculaClick}};
    for (const auto& [b, handler] : acoes) {
        // Plain copies for the lambda, which runs long after the local table is gone.
        QToolButton* button = b;
        auto h = handler;
        on(button, &QToolButton::clicked, this, [this, button, h](bool) { (this->*h)(button); });
    }
    FirstTabField = DBEdit1;
}

TF_PropriedadeRuralDetalhe::~TF_PropriedadeRuralDetalhe()
{
    // The dialogs have no owner, so they must be deleted here, while the sources they are bound to
    // still exist. If FormDestroy has run before, its list is empty and nothing is deleted twice.
    FormDestroy(this);
    // Another screen may have registered itself in the meantime; its pointer must not be wiped.
    if (F_PropriedadeRuralDetalhe == this)
        F_PropriedadeRuralDetalhe = nullptr;
}

void TF_PropriedadeRuralDetalhe::FormCreate(QObject* sender)
{
    TF_DetailGrid5::FormCreate(sender);
    FirstTabField = DBEdit1;
    // From here on the lease dialog finds the lease query through this pointer.
    F_PropriedadeRuralDetalhe = this;
    // The dialogs are created without an owner and bound to the list sources from the constructor.
    // Each edits the current row of its list.
    F_PropriedadeRuralCulturaDetalhe = TForm::Create<TF_PropriedadeRuralCulturaDetalhe>(nullptr, Ds_CulturaSafra);
    F_PropriedadeRuralTalhaoDetalhe = TForm::Create<TF_PropriedadeRuralTalhaoDetalhe>(nullptr, DS_Talhao);
    F_PropriedadeRuralSocioDetalhe = TForm::Create<TF_PropriedadeRuralSocioDetalhe>(nullptr, DS_Socios);
    F_PropriedadeRuralDetalheArrendatario = TForm::Create<TF_PropriedadeRuralDetalheArrendatario>(nullptr, DS_Arrendatario);
    F_PropriedadeRuralDetalheMatricula = TForm::Create<TF_PropriedadeRuralDetalheMatricula>(nullptr, DS_Matricula);
    // Collects the five dialogs for deletion in FormDestroy. A new list dialog must be added here,
    // or it is not deleted with the screen.
    m_listas = {F_PropriedadeRuralCulturaDetalhe, F_PropriedadeRuralTalhaoDetalhe, F_PropriedadeRuralSocioDetalhe,
                F_PropriedadeRuralDetalheArrendatario, F_PropriedadeRuralDetalheMatricula};
}

void TF_PropriedadeRuralDetalhe::FormDestroy(QObject*)
{
    for (QObject* o : m_listas)
        delete o;
    // Empties the list so that a repeated call, as from the destructor, finds nothing left to
    // delete.
    m_listas.clear();
    // The globals would otherwise point at deleted dialogs.
    F_PropriedadeRuralCulturaDetalhe = nullptr;
    F_PropriedadeRuralTalhaoDetalhe = nullptr;
    F_PropriedadeRuralSocioDetalhe = nullptr;
    F_PropriedadeRuralDetalheArrendatario = nullptr;
    F_PropriedadeRuralDetalheMatricula = nullptr;
}

// Key of the property on which the screen stands, or 0 without a table. The lists are opened with
// it and new child rows are stamped with it.
double TF_PropriedadeRuralDetalhe::idPropriedade() const
{
    return MainTable ? MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->AsFloat() : 0;
}

void TF_PropriedadeRuralDetalhe::FormShow(QObject* sender)
{
    TF_DetailGrid5::FormShow(sender);
    // Starts on the first page at each show, whatever page was open before.
    PageControl1->SetActivePage(TabGeral);
    const double id = idPropriedade();
    // Parameter names differ between the lists, so each query is paired with its own.
    const std::pair<TQuery*, const char*> listas[] = {{Q_CulturaSafra, "Propriedade_Rural"},
                                                      {Q_Talhao, "Propriedade_Rural"},
                                                      {Q_Socios, "Propriedade_Rural"},
                                                      {Q_Arrendatario, "ID_PROPRIEDADE_RURAL"},
                                                      {Q_Matricula, "ID_PROPRIEDADE_RURAL"}};
    for (const auto& [q, param] : listas) {
        // A parameter takes effect on opening, so the query is closed, given the key and opened
        // again. For property 57 each list then holds just the rows of property 57.
        q->Close();
        q->ParamByName(QString::fromLatin1(param)).SetAsFloat(id);
        q->Open();
    }
    // Read from the record, as no click has happened yet. A leaves the lease tab visible; P or an
    // empty value hides it.
    TabArrendatario->SetTabVisible(MainTable->FieldByName(QStringLiteral("Tipo Posse"))->AsString() == u"A");
    // The type of ownership can be chosen while the property is new and is locked afterwards.
    AdrockDBRadioGroup1->setEnabled(MainTable->State() == dsInsert);
    // The collection post is shown just if the current company's line of business is AGRI.
    const bool agri = GetRamoAtividade(GetEmpresaAtual().toDouble()) == u"AGRI";
    // The casts give the list one element type, which the compiler cannot deduce from label, edit,
    // button and text.
    for (QWidget* w : {static_cast<QWidget*>(LPostoColeta), static_cast<QWidget*>(DBEdit11),
                       static_cast<QWidget*>(b_posto_coleta), static_cast<QWidget*>(DBTextPosto)})
        w->setVisible(agri);
}

void TF_PropriedadeRuralDetalhe::AdrockDBRadioGroup1Click(QObject*)
{
    // Index 1 is Arrendatário, the item that stores A, so this agrees with the test in FormShow.
    TabArrendatario->SetTabVisible(AdrockDBRadioGroup1->ItemIndex() == 1);
}

// Saves the property before its lists are touched, as a child row needs a stored parent. A new
// property is saved in either case, one under edit just if editando is true, and one merely
// browsed never.
void TF_PropriedadeRuralDetalhe::gravaAntes(bool editando)
{
    if (MainTable->State() == dsInsert || (editando && MainTable->State() == dsEdit)) {
        Grava();
        // Puts the record back into edit after saving, so the user can go on changing the property
        // once the list dialog closes.
        MainTable->Edit();
    }
}

void TF_PropriedadeRuralDetalhe::BtAdicionaSafraClick(QObject*)
{
    // A new property is stored first; pending changes to an existing one stay pending, since its
    // row is already there for the crop to refer to.
    gravaAntes(false);
    F_PropriedadeRuralCulturaDetalhe->NovoRegistro(Q_CulturaSafra);
}
void TF_PropriedadeRuralDetalhe::BtModificaSafraClick(QObject*)
{
    // Opens the dialog on the current crop without saving the property first, unlike the add
    // handler.
    F_PropriedadeRuralCulturaDetalhe->AlteraRegistro(Q_CulturaSafra);
}
void TF_PropriedadeRuralDetalhe::BtExcluiSafraClick(QObject*)
{
    F_PropriedadeRuralCulturaDetalhe->ExcluiRegistro(Q_CulturaSafra, true, 0);
}
void TF_PropriedadeRuralDetalhe::BtAdicionaTalhaoClick(QObject*)
{
    // Without this step a plot of a new property would refer to a key that is not yet stored.
    gravaAntes(false);
    F_PropriedadeRuralTalhaoDetalhe->NovoRegistro(Q_Talhao);
}
void TF_PropriedadeRuralDetalhe::BtModificaTalhaoClick(QObject*)
{
    F_PropriedadeRuralTalhaoDetalhe->AlteraRegistro(Q_Talhao);
}
void TF_PropriedadeRuralDetalhe::BtExcluiTalhaoClick(QObject*)
{
    F_PropriedadeRuralTalhaoDetalhe->ExcluiRegistro(Q_Talhao, true, 0);
}
void TF_PropriedadeRuralDetalhe::btadionasocioClick(QObject*)
{
    // Same order as for crops and plots: the property first, then the partner's row.
    gravaAntes(false);
    F_PropriedadeRuralSocioDetalhe->NovoRegistro(Q_Socios);
}
void TF_PropriedadeRuralDetalhe::btmodificasocioClick(QObject*)
{
    F_PropriedadeRuralSocioDetalhe->AlteraRegistro(Q_Socios);
}
void TF_PropriedadeRuralDetalhe::btexcluisocioClick(QObject*)
{
    F_PropriedadeRuralSocioDetalhe->ExcluiRegistro(Q_Socios, true, 0);
}
void TF_PropriedadeRuralDetalhe::b_AdicionaArrendClick(QObject*)
{
    gravaAntes(false);
    F_PropriedadeRuralDetalheArrendatario->NovoRegistro(Q_Arrendatario);
}
void TF_PropriedadeRuralDetalhe::b_modificaArrendClick(QObject*)
{
    // Unlike crops, plots and partners, leases also save a new property before a modification.
    gravaAntes(false);
    F_PropriedadeRuralDetalheArrendatario->AlteraRegistro(Q_Arrendatario);
}
void TF_PropriedadeRuralDetalhe::b_ExcluiArrendClick(QObject*)
{
    F_PropriedadeRuralDetalheArrendatario->ExcluiRegistro(Q_Arrendatario, true, 0);
}
void TF_PropriedadeRuralDetalhe::b_AdicionaMatriculaClick(QObject*)
{
    // With true, changes pending on an existing property are saved as well, not just a new
    // property.
    gravaAntes(true);
    F_PropriedadeRuralDetalheMatricula->NovoRegistro(Q_Matricula);
}
void TF_PropriedadeRuralDetalhe::b_ModificaMatriculaClick(QObject*)
{
    // Modifying a registration saves the property under the same condition as adding one.
    gravaAntes(true);
    F_PropriedadeRuralDetalheMatricula->AlteraRegistro(Q_Matricula);
}
void TF_PropriedadeRuralDetalhe::b_ExcluiMatriculaClick(QObject*)
{
    F_PropriedadeRuralDetalheMatricula->ExcluiRegistro(Q_Matricula, true, 0);
}

void TF_PropriedadeRuralDetalhe::b_cepClick(QObject*)
{
    // Puts the user on the CEP edit even if the search is left without a choice.
    DBEdit7->setFocus();
    // The inner join offers just those codes whose city exists, so a chosen code brings both city
    // and state.
    const QVariant cep = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\" "
                       "FROM TAVRO_FIN.CEP CEP JOIN TAVRO_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE"),
        1, 1, 1, pgWordSearch, QString());
    // A null means that the search was left without a choice, and the record stays as it is.
    if (!cep.isNull()) {
        // A browsed record must enter edit before a field can be set; one already in insert or
        // edit keeps its state.
        if (MainTable->State() == dsBrowse)
            MainTable->Edit();
        MainTable->FieldByName(QStringLiteral("CEP"))->SetValue(cep);
        // Setting the field does not leave the edit, so the check is called directly. It fills
        // address, city and UF, and its Abort on an unknown code also ends this method.
        DBEdit7Exit(DBEdit7);
    }
    // The check writes UF into the record and not through DBEdit6, so the state's name is looked
    // up here with the entry of that edit.
    for (const auto& [e, campo] : CamposCodificados)
        if (e == DBEdit6)
            entities::PreencheDescricao(MainTable, campo);
}

void TF_PropriedadeRuralDetalhe::DBEdit7Exit(QObject*)
{
    // Nothing to check or fill unless the record is being inserted or edited.
    if (!MainTable || !MainTable->Editing())
        return;
    const QString cep = MainTable->FieldByName(QStringLiteral("CEP"))->AsString();
    // Leaves early if both the edit and the field are blank, so a property may go without a code.
    // If either holds text, the code is checked.
    if (DBEdit7->Text().trimmed().isEmpty() && cep.trimmed().isEmpty())
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // A bare existence test that does not touch the city table, so a code without a city passes
    // here and is dealt with further down.
    q.SQL().SetText(QStringLiteral("Select cep \nfrom tavro_fin.cep \nwhere cep.cep = :cep "));
    q.ParamByName(QStringLiteral("cep")).SetAsString(cep);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Cep inexistente no cadastro!"), MsgKind::Error, kOK);
        DBEdit10->setFocus();
        // The focus is set a second time from the event loop, after the focus change now under way
        // has finished, as that could override the first call. With DBEdit10 as context, the timer
        // is dropped if the edit is destroyed first.
        QTimer::singleShot(0, DBEdit10, [e = DBEdit10] { e->setFocus(); });
        // Ends the handler by an exception without a message of its own, so none of the fields
        // below are filled from an unknown code.
        Abort();
    }
    TField* endereco = MainTable->FieldByName(QStringLiteral("Endereço"));
    // Fills the address just where it is empty, so one typed by the user survives a change of
    // code.
    if (endereco->AsString().isEmpty())
        endereco->SetAsString(
            BuscaCampo(QStringLiteral("TAVRO_FIN.CEP"), QStringLiteral("Logradouro"), QStringLiteral("CEP"), QString(), cep)
                .toString());
    TQuery c;
    c.SetDatabaseName(QStringLiteral("Data_Base"));
    // The join yields no row if the code's city is missing, even though the code itself was found
    // above.
    c.SQL().SetText(
        QStringLiteral("Select C.descricao, C.uf, C.ID_Cidade \nfrom tavro_fin.cep, tavro_fin.cidade c \n"
                       "where cep.codigo_cidade = c.id_cidade \nand cep.cep = :cep "));
    c.ParamByName(QStringLiteral("cep")).SetAsString(cep);
    c.Open();
    // Unlike the address, city and UF are overwritten at each check, and emptied if no city was
    // found, so they cannot keep the values of an earlier code.
    MainTable->FieldByName(QStringLiteral("Cidade"))
        ->SetAsString(c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    MainTable->FieldByName(QStringLiteral("UF"))
        ->SetAsString(c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("UF"))->AsString());
}
