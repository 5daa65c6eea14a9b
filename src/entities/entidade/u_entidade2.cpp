/*
 * Lists the business entities, filtered by role, by active state and by a typed search, and opens,
 * deletes or prints them. qryEntidades holds a statement with two marker comments: role and state
 * changes only rebind its parameters, while the search and a click on a column title rewrite the
 * text around the markers. FormShow must open Q_Tipo_Entidade before the boxes are laid out or
 * their keys bound, because both steps read the roles from it. TF_Pesquisa_Entidade2 drives the
 * same query through the global F_Entidade2. ExEntidade2 shows the list modally, or leaves it open
 * and remembered until LiberaListasAbertas.
 */
#include "entities/entidade/u_entidade2.h"

#include "entities/componentes.h"
#include "entities/entidade/u_consulta_pre_cadastro_entidade.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "frame/library.h"
#include "frame/u_tavro.h"
#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <exception>

using namespace tavro;
using tavro::entities::Papel;

// Set by FormCreate to the list created last. The destructor and FormDestroy clear it only when it
// still points to the form going away, so closing an older list does not detach a newer one.
TF_Entidade2* F_Entidade2 = nullptr;
// Created by the list's FormCreate without an owner, so nothing but the list's FormDestroy
// releases it here.
TF_Pesquisa_Entidade2* F_Pesquisa_Entidade2 = nullptr;

namespace {

// Must match the marker line in SqlInicial. If only one of the two changes, B_PesquisaClick does
// not find its insertion point and adds no condition.
const QString kMarcadorContinuacao = QStringLiteral("/*CONTINUACAO DA CLAUSULA WHERE*/");

// Fills the field combo and is also the list B_PesquisaClick accepts. A chosen name is written
// into the statement as e.<name>, so each entry has to be a column of tavro_ven.entidade.
// FormCreate preselects "nome", which must stay in the list.
const char* const kCampos[] = {
    "codigo_entidade", "nome",          "fantasia",   "endereco",    "bairro",        "cidade",   "cep",          "uf",
    "e_mail",          "caixa_postal",  "fone",       "fax",         "tipo_entidade", "cpf_cnpj", "rg_inscricao", "numero_rg",
    "aprovacao",       "data_validade", "observacao", "id_entidade", "codigo_antigo"};
// The order matters: the first three are the LIKE forms, and Predicado starts its check for plain
// SQL operators at the fourth entry. A new LIKE form needs its own branch there and a larger
// offset.
const char* const kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

// Left position of each box (row) in each slot (column); 0 where the box cannot be: box i takes one
// of the slots 0 .. i.
constexpr std::array<std::array<int, tavro::entities::kPapeis>, tavro::entities::kPapeis> kPosicoes{{
    {11},
    {11, 132},
    {11, 132, 199},
    {11, 132, 216, 292},
    {11, 132, 216, 300, 393},
    {11, 138, 220, 305, 395, 490},
    {11, 132, 216, 300, 389, 483, 573},
    {11, 132, 224, 308, 399, 483, 576, 687},
    {11, 132, 224, 308, 399, 483, 576, 687, 773},
}};

// A row for every box, its slots 0 .. i left to right and none after.
constexpr bool PosicoesCompletas()
{
    for (int caixa = 0; caixa < tavro::entities::kPapeis; ++caixa)
        for (int slot = 0; slot < tavro::entities::kPapeis; ++slot) {
            // Entries left out of a row's braces are zero. Row 1 passes because 0 < 11 < 132 and
            // the rest are 0; a row forgotten altogether fails at slot 0, since 0 <= 0.
            const int x = kPosicoes[caixa][slot];
            const int antes = slot == 0 ? 0 : kPosicoes[caixa][slot - 1];
            if (slot <= caixa ? x <= antes : x != 0)
                return false;
        }
    return true;
}
static_assert(PosicoesCompletas(), "kPosicoes: a row for each role's box, a place in each of its slots");

// The list statement's parameter of the i-th role (0-based).
QString ParametroTipo(int i)
{
    // The number in the name is 1-based, so index 0 gives "tipo1". The statement text and the code
    // that binds it both build names here, which keeps them in step.
    return QStringLiteral("tipo%1").arg(i + 1);
}

// The roles' keys the statement selects by: ":tipo1,:tipo2,...", one for each role.
QString ParametrosTipos()
{
    QStringList nomes;
    // Follows the index order of Papeis(), the same order in which the check boxes are created and
    // bound.
    for (int i = 0; i < tavro::entities::kPapeis; ++i)
        nomes << QStringLiteral(":") + ParametroTipo(i);
    return nomes.join(QLatin1Char(','));
}

// Lists shown without waiting, still open.
QList<QPointer<TF_Entidade2>>& listasAbertas()
{
    // A function-local static is built on first use, so it does not depend on the order in which
    // namespace-scope objects are initialised. The QPointer entries turn null by themselves when a
    // form is destroyed.
    static QList<QPointer<TF_Entidade2>> listas;
    return listas;
}

// Exists for the side effect of its initialiser, which hands LiberaListasAbertas to the program's
// finalisation during static initialisation, before a list can be opened.
const bool kFinalizacao = [] {
    tavro::frame::AoFinalizar(&tavro::entities::LiberaListasAbertas);
    return true;
}();

}  // namespace

// The role test has two halves joined by OR: entities related to one of the bound role keys, and
// entities with no relationship row at all. The second half ignores the keys, so an entity without
// roles is listed whichever boxes are ticked. The two marker comments near the end must keep this
// order, as the search puts its condition between them and the sort goes after the last one.
QStringList TF_Entidade2::SqlInicial()
{
    return {QStringLiteral("     select"),
            QStringLiteral("          e.id_entidade,"),
            QStringLiteral("          e.codigo_entidade,"),
            QStringLiteral("          e.id_setup_tipo_cadastro,"),
            QStringLiteral("          e.nome,"),
            QStringLiteral("          e.fantasia,"),
            QStringLiteral("          e.endereco,"),
            QStringLiteral("          e.bairro,"),
            QStringLiteral("          e.cidade,"),
            QStringLiteral("          e.cep,"),
            QStringLiteral("          e.uf,"),
            QStringLiteral("          e.e_mail,"),
            QStringLiteral("          e.caixa_postal,"),
            QStringLiteral("          e.fone,"),
            QStringLiteral("          e.fax,"),
            QStringLiteral("          e.tipo_entidade,"),
            QStringLiteral("          e.cpf_cnpj,"),
            QStringLiteral("          e.rg_inscricao,"),
            QStringLiteral("          e.aprovacao,"),
            QStringLiteral("          e.data_validade,"),
            QStringLiteral("          e.observacao,"),
            QStringLiteral("          e.data_nascimento,"),
            QStringLiteral("          e.codigo_antigo,"),
            QStringLiteral("          e.celular,"),
            QStringLiteral("          e.complemento_endereco,"),
            QStringLiteral("          e.simples_nacional,"),
            QStringLiteral("          e.numero_rg           ,"),
            QStringLiteral("          (select max(func.codigo_funcionario)"),
            QStringLiteral("            from tavro_rh.funcionario func"),
            QStringLiteral("            where func.id_entidade = e.id_entidade"),
            QStringLiteral("             and func.data_demissao is null ) codigo_funcionario,"),
            QStringLiteral("          e.ativa"),
            QStringLiteral("     from tavro_ven.entidade e"),
            QStringLiteral("    where ((exists (select r.id_entidade from tavro_ven.relacionamento_entidade r"),
            QStringLiteral("                     where e.id_entidade      = r.id_entidade"),
            QStringLiteral("                       and r.id_tipo_entidade in (") + ParametrosTipos() + QStringLiteral("))"),
            QStringLiteral("            )"),
            QStringLiteral("            or"),
            QStringLiteral("            (not exists (select r.id_entidade from tavro_ven.relacionamento_entidade r"),
            QStringLiteral("                          where e.id_entidade = r.id_entidade)"),
            QStringLiteral("            )"),
            QStringLiteral("           )"),
            QStringLiteral("       and e.ativa = :ativa"),
            QStringLiteral("     "),
            QStringLiteral("    /*CONTINUACAO DA CLAUSULA WHERE*/"),
            QStringLiteral("    /* Clausula ORDER BY */"),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QString()};
}

TF_Entidade2::TF_Entidade2(QWidget* owner) : TF_EntryGrid2(owner)
{
    // This name is passed to both CarregaPreferencias and SalvaPreferencias, so it must be the
    // same when the form is shown and when it is destroyed.
    setObjectName(QStringLiteral("F_Entidade2"));
    SetCaption(QStringLiteral("Entidade"));
    resize(862, 599);

    // Toolbar: the pre-registration button after the entry buttons.
    QWidget* toolBar = B_Novo->parentWidget();
    // The cast is unchecked: it relies on the base form laying out its toolbar with a box layout,
    // which insertWidget below needs.
    auto* barra = static_cast<QBoxLayout*>(toolBar->layout());
    B_PreCadastro = new QToolButton(toolBar);
    B_PreCadastro->setObjectName(QStringLiteral("B_PreCadastro"));
    B_PreCadastro->setText(QStringLiteral("&Pré Cadastros"));
    B_PreCadastro->setToolTip(QStringLiteral("Consulta os Pré Cadastros Pendentes"));
    B_PreCadastro->setAutoRaise(true);
    B_PreCadastro->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    auto* divisor = new QLabel(toolBar);
    divisor->setObjectName(QStringLiteral("ToolButton1"));
    divisor->setFrameShape(QFrame::VLine);
    ToolButton1 = divisor;
    // One step past B_Exclui is its divider and two steps is the place after it. With B_Exclui at
    // index 4 the divider is 5, the new button goes to 6 and its own divider to 7.
    const int depoisDoExclui = barra->indexOf(B_Exclui) + 2;  // after the divider that follows B_Exclui
    barra->insertWidget(depoisDoExclui, B_PreCadastro);
    barra->insertWidget(depoisDoExclui + 1, ToolButton1);
    PrCadastros1 = framework::NovoMenuItem(PopupMenu1, "PrCadastros1", QStringLiteral("&Pré Cadastros"));
    B_Print->setEnabled(true);
    // The list searches through its own panel: the base's filter is not used.
    B_Filtro->setVisible(false);
    // Hiding the button is not enough, because the Filtro1 menu item leads to the same function;
    // both are disabled.
    B_Filtro->setEnabled(false);
    Filtro1->setEnabled(false);

    // Search panel.
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(painel);
    // Adds a caption and its control to the row as a pair. The buddy link makes the Alt shortcut
    // in the caption move the focus to the control, so the control must exist before the call.
    auto rotulo = [&](const QString& texto, QWidget* buddy) {
        auto* l = new QLabel(texto, painel);
        l->setBuddy(buddy);
        linha->addWidget(l);
        linha->addWidget(buddy);
    };
    ComboBox1 = new QComboBox(painel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const char* c : kCampos)
        ComboBox1->addItem(QString::fromLatin1(c));
    rotulo(QStringLiteral("&Campo"), ComboBox1);
    ComboBox2 = new QComboBox(painel);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (const char* o : kOperadores)
        ComboBox2->addItem(QString::fromLatin1(o));
    rotulo(QStringLiteral("&Operador"), ComboBox2);
    Word_Search = new ui::TEdit(painel);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(160);
    rotulo(QStringLiteral("Co&nteúdo"), Word_Search);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // The Return shortcut on this action lets the user start the search from the keyboard while
    // typing in Word_Search.
    Pesquisar1 = framework::NovoMenuItem(PopupMenu2, "Pesquisar1", QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_Return));
    framework::AttachPopupMenu(Word_Search, PopupMenu2);
    B_Pesquisa = new QToolButton(painel);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    linha->addWidget(B_Pesquisa);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), painel);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), painel);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), painel);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    linha->addWidget(RadioMaiuscula);
    linha->addWidget(RadioMinuscula);
    linha->addWidget(RadioIdentico);
    // Radio buttons exclude each other among siblings of the same parent. The separate box keeps
    // Ativas/Inativas from forming one group with the three letter-case buttons, which are
    // children of the panel.
    cxRGAtivas = new QGroupBox(painel);
    cxRGAtivas->setObjectName(QStringLiteral("cxRGAtivas"));
    auto* ativas = new QHBoxLayout(cxRGAtivas);
    rbAtivas = new QRadioButton(QStringLiteral("Ativas"), cxRGAtivas);
    rbAtivas->setObjectName(QStringLiteral("rbAtivas"));
    rbAtivas->setChecked(true);
    rbInativas = new QRadioButton(QStringLiteral("Inativas"), cxRGAtivas);
    rbInativas->setObjectName(QStringLiteral("rbInativas"));
    ativas->addWidget(rbAtivas);
    ativas->addWidget(rbInativas);
    linha->addWidget(cxRGAtivas);
    linha->addStretch();
    FormLayout->addWidget(painel);

    // Role boxes, placed by slot.
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ckTodas = new QCheckBox(QStringLiteral("Todas"), GroupBox1);
    ckTodas->setObjectName(QStringLiteral("ckTodas"));
    ckTodas->setChecked(true);
    ckTodas->move(11, 4);
    // The size has to be settled before the geometry is read, because the top of the role boxes is
    // computed from the bottom edge of this one.
    ckTodas->adjustSize();
    // The role boxes in a row under "Todas", each as large as its caption.
    const int abaixo = ckTodas->geometry().bottom() + 2;
    for (int i = 0; i < entities::kPapeis; ++i) {
        const auto& info = entities::Papeis()[i];
        auto* box = new QCheckBox(QString::fromUtf8(info.titulo), GroupBox1);
        box->setObjectName(QString::fromLatin1(info.caixa));
        // Slot 0 is x = 11 for each row, so the boxes lie on top of each other for now.
        // dispoeCaixas spreads them out when the form is shown and keeps the y set here.
        box->move(kPosicoes[i][0], abaixo);
        box->adjustSize();
        CheckBoxes[i] = box;
    }
    GroupBox1->setMinimumHeight(std::max(48, CheckBoxes[0]->geometry().bottom() + 4));
    FormLayout->addWidget(GroupBox1);

    // The list.
    qryEntidades = entities::NovaQuery(this, "qryEntidades");
    qryEntidades->SetCachedUpdates(true);
    // The text is set before the parameters are touched, since tipo1, tipo2 and so on, and ativa,
    // come from the statement itself.
    qryEntidades->SQL().SetText(SqlInicial().join(QLatin1Char('\n')));
    for (int i = 0; i < entities::kPapeis; ++i)
        qryEntidades->ParamByName(ParametroTipo(i)).SetDataType(ftFloat);
    qryEntidades->ParamByName(QStringLiteral("ativa")).SetDataType(ftFloat);
    dsEntidades = new TDataSource(this);
    dsEntidades->setObjectName(QStringLiteral("dsEntidades"));
    dsEntidades->SetDataSet(qryEntidades);
    ListaEntidades = new framework::TDBGrid(this);
    ListaEntidades->setObjectName(QStringLiteral("ListaEntidades"));
    ListaEntidades->AddColumn(QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("Entidade"), 68);
    ListaEntidades->AddColumn(QStringLiteral("NOME"), QStringLiteral("Razão Social"), 240);
    ListaEntidades->AddColumn(QStringLiteral("FANTASIA"), QStringLiteral("Nome Fantasia"), 240);
    // Wide enough for a CNPJ with its mask.
    ListaEntidades->AddColumn(
        QStringLiteral("CPF_CNPJ"), QStringLiteral("CPF / CNPJ"),
        std::max(107, ListaEntidades->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16));
    ListaEntidades->AddColumn(QStringLiteral("RG_INSCRICAO"), QStringLiteral("Inscrição Estadual"), 167);
    ListaEntidades->SetReadOnly(true);
    ListaEntidades->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaEntidades->SetDataSource(dsEntidades);
    FormLayout->addWidget(ListaEntidades, 1);

    Q_Tipo_Entidade = entities::NovaQuery(this, "Q_Tipo_Entidade");
    Q_Tipo_Entidade->SQL().SetText(entities::SqlChavesTipos(true).join(QLatin1Char('\n')));
    Q_PermissaoUsuario = entities::NovaQuery(this, "Q_PermissaoUsuario");
    // Finds the employee row of the connected database user. FormShow reads from it whether that
    // user may handle pre-registrations.
    Q_PermissaoUsuario->SQL().SetText(QStringLiteral("SELECT * FROM TAVRO_RH.FUNCIONARIO WHERE USERNAME = upper(session_user)"));
    qryExcluiEntidade = entities::NovaQuery(this, "qryExcluiEntidade");
    qryExcluiEntidade->SQL().SetText(
        QStringLiteral("DELETE FROM\n  TAVRO_VEN.ENTIDADE\nWHERE\n  ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryExcluiEntidade->ParamByName(QStringLiteral("OLD_ID_ENTIDADE")).SetDataType(ftFloat);

    // Handlers.
    ui::on(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(B_Novo); });
    // The signals are connected after the initial ticks above, so setting the defaults does not
    // run a query before the form is shown.
    ui::on(B_Pesquisa, &QToolButton::clicked, this, [this](bool) { B_PesquisaClick(B_Pesquisa); });
    ui::on(Pesquisar1, &QAction::triggered, this, [this](bool) { B_PesquisaClick(Pesquisar1); });
    ui::on(B_PreCadastro, &QToolButton::clicked, this, [this](bool) { B_PreCadastroClick(B_PreCadastro); });
    ui::on(PrCadastros1, &QAction::triggered, this, [this](bool) { B_PreCadastroClick(PrCadastros1); });
    for (QCheckBox* box : CheckBoxes)
        ui::on(box, &QCheckBox::toggled, this, [this, box](bool) { CheckBoxClick(box); });
    ui::on(ckTodas, &QCheckBox::toggled, this, [this](bool) { ckTodasClick(ckTodas); });
    // One change of state toggles both radio buttons, one off and one on. Acting only on the one
    // switched on gives a single requery per change.
    ui::on(rbAtivas, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            cxRGAtivasClick(cxRGAtivas);
    });
    ui::on(rbInativas, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            cxRGAtivasClick(cxRGAtivas);
    });
    ListaEntidades->OnDblClick = [this](QObject* s) { ListaEntidadesDblClick(s); };
    ListaEntidades->OnTitleClick = [this](QObject*, framework::TColumn* c) { ListaEntidadesTitleClick(c); };
}

TF_Entidade2::~TF_Entidade2()
{
    if (F_Entidade2 == this)
        F_Entidade2 = nullptr;
}

void TF_Entidade2::FormCreate(QObject* sender)
{
    TF_EntryGrid2::FormCreate(sender);
    ComboBox1->setCurrentText(QStringLiteral("nome"));
    ComboBox2->setCurrentText(QStringLiteral("Contendo"));
    // The text without search condition or sort. B_PesquisaClick starts from it each time, so
    // conditions of earlier searches do not pile up.
    m_sqlInicial = qryEntidades->SQL().Text();
    F_Entidade2 = this;
    F_Pesquisa_Entidade2 = ui::TForm::Create<TF_Pesquisa_Entidade2>(nullptr);
}

void TF_Entidade2::FormShow(QObject* sender)
{
    TF_EntryGrid2::FormShow(sender);  // rights and entry buttons (no MainTable)
    // Both flags are raised by the handlers that open the detail screen and go back to false here,
    // the next time the list is shown.
    alterandoCliente = false;
    isNovoCliente = false;

    Q_PermissaoUsuario->Close();
    Q_PermissaoUsuario->Open();
    TField* efetiva = Q_PermissaoUsuario->FindField(QStringLiteral("PERMITE_EFETIVAR_PRE_CAD_ENTID"));
    // Tests for an empty result and for a missing column come before the value is read. A user
    // without an employee row, or a table without this column, simply does not get the button.
    const bool preCadastro = !Q_PermissaoUsuario->IsEmpty() && efetiva && efetiva->AsInteger() == 1;
    B_PreCadastro->setVisible(preCadastro);
    B_PreCadastro->setEnabled(preCadastro);
    ToolButton1->setVisible(preCadastro);
    PrCadastros1->setVisible(preCadastro);

    Q_Tipo_Entidade->Close();
    // The parameters are bound between Close and Open, and the query must be open before
    // dispoeCaixas, which asks it which roles to show.
    entities::ParametrosChavesTipos(*Q_Tipo_Entidade);
    Q_Tipo_Entidade->Open();
    // The ticks changed below send their signals. While this flag is set Atualiza_Grid returns at
    // once, so the list is queried once after the block instead of once for each change.
    m_montando = true;
    dispoeCaixas();
    // Only widens the form: a user's larger width is kept, while a smaller one grows to fit the
    // minimum dispoeCaixas has just set.
    resize(std::max(width(), layout()->minimumSize().width()), height());
    ckTodas->setChecked(true);
    for (QCheckBox* box : CheckBoxes)
        box->setChecked(false);
    m_montando = false;
    Atualiza_Grid();
    // Runs after m_montando is cleared, so a role box toggled from here reaches CheckBoxClick and
    // refreshes the list. A failure leaves the default view already loaded above.
    try {
        CarregaPreferencias(objectName(), GroupBox1);
    } catch (const std::exception&) {
        // a failed preference load is ignored
    }
}

// Expects slot <= caixa; beyond that the table holds 0. The base slot width of 121 is 132 - 11. If
// the first box asks for 139 pixels, the scale is 145 / 121, about 1.198, and x = 132 becomes 158
// after rounding. A narrower box leaves the scale at 1, so positions never shrink.
int TF_Entidade2::PosicaoCaixa(int caixa, int slot) const
{
    // The form's positions, widened by how much wider this style draws the first box (with a gap
    // after it) than the 121 pixels of its slot.
    const double escala = std::max(1.0, (CheckBoxes[0]->sizeHint().width() + 6) / 121.0);
    return int(kPosicoes[caixa][slot] * escala + 0.5);
}

// Closes the gaps left by roles that are not in use by giving each visible box the first free
// slot. Box i finds at most i slots taken, so its slot stays within the filled part of its row in
// kPosicoes. With boxes 0 and 1 hidden, box 2 goes to slot 0 (x = 11) and box 3 to slot 1 (x = 132
// before scaling).
void TF_Entidade2::dispoeCaixas()
{
    bool ocupado[entities::kPapeis] = {};
    for (int i = 0; i < entities::kPapeis; ++i) {
        QCheckBox* box = CheckBoxes[i];
        if (entities::SituacaoTipo(*Q_Tipo_Entidade, entities::Papeis()[i].papel) == 0) {
            box->setVisible(false);
            // A hidden box must not stay ticked, because ligaParametros looks at the tick and not
            // at visibility, and the user could no longer clear it.
            box->setChecked(false);
            continue;
        }
        box->setVisible(true);
        int slot = 0;
        while (slot < entities::kPapeis && ocupado[slot])
            ++slot;
        ocupado[slot] = true;
        box->move(PosicaoCaixa(i, slot), box->y());
        box->adjustSize();
    }
    // Sized for the last box in the last slot, whichever boxes are visible: 773 + 90 = 863 pixels
    // at scale 1.
    GroupBox1->setMinimumWidth(PosicaoCaixa(entities::kPapeis - 1, entities::kPapeis - 1) + 90);
}

// Turns the boxes into parameter values without touching the statement text. With only the third
// box ticked, tipo3 receives its role's key and the other parameters receive 0. It also brings
// ckTodas in line with the boxes, so callers need not do that. Q_Tipo_Entidade must be open, as
// the keys are looked up in it.
void TF_Entidade2::ligaParametros()
{
    bool algum = false;
    for (QCheckBox* box : CheckBoxes)
        algum = algum || box->isChecked();
    // Ticked boxes bind their roles; none ticked (or ckTodas alone) binds all nine.
    for (int i = 0; i < entities::kPapeis; ++i) {
        const bool liga = algum ? CheckBoxes[i]->isChecked() : true;
        qryEntidades->ParamByName(ParametroTipo(i))
            .SetAsFloat(liga ? entities::ChaveTipo(*Q_Tipo_Entidade, entities::Papeis()[i].papel) : 0);
    }
    qryEntidades->ParamByName(QStringLiteral("ativa")).SetAsFloat(rbAtivas->isChecked() ? 1 : 0);
    // Without the blocker, setting ckTodas would run ckTodasClick, which calls Atualiza_Grid and
    // so comes back here in the middle of a refresh.
    const QSignalBlocker bloqueio(ckTodas);
    ckTodas->setChecked(!algum);
}

// Requeries with the current boxes and state. The SQL text stays as it is, so the last search
// condition and sort remain in force when a box is ticked.
void TF_Entidade2::Atualiza_Grid()
{
    if (m_montando)
        return;
    qryEntidades->Close();
    ligaParametros();
    qryEntidades->Open();
}

void TF_Entidade2::CheckBoxClick(QObject*)
{
    Atualiza_Grid();
}

void TF_Entidade2::ckTodasClick(QObject*)
{
    // Ticking "Todas" clears the role boxes with their signals blocked, so one refresh follows
    // rather than one for each box. Unticking it while no box is ticked does not last:
    // ligaParametros finds nothing ticked and ticks it again.
    if (ckTodas->isChecked()) {
        for (QCheckBox* box : CheckBoxes) {
            const QSignalBlocker bloqueio(box);
            box->setChecked(false);
        }
    }
    Atualiza_Grid();
}

void TF_Entidade2::cxRGAtivasClick(QObject*)
{
    Atualiza_Grid();
}

// Returns the SQL after the column name and, when parametro is given, the value to bind.
// "Contendo" with SILVA yields LIKE :WORD_SEARCH and %SILVA%; ">=" with 100 yields >= :WORD_SEARCH
// and 100 unchanged. The operator becomes part of the statement, so one outside kOperadores raises
// an exception.
QString TF_Entidade2::Predicado(const QString& operador, const QString& valor, QVariant* parametro)
{
    QString padrao = valor;
    QString sql = QStringLiteral("LIKE :WORD_SEARCH");
    if (operador == QLatin1String("Contendo"))
        padrao = QLatin1Char('%') + valor + QLatin1Char('%');
    else if (operador == QLatin1String("Iniciado"))
        padrao = valor + QLatin1Char('%');
    else if (operador == QLatin1String("Finalizado"))
        padrao = QLatin1Char('%') + valor;
    else if (std::find_if(std::begin(kOperadores) + 3, std::end(kOperadores),
                          [&](const char* o) { return operador == QLatin1String(o); }) == std::end(kOperadores))
        throw Exception(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    else
        sql = operador + QStringLiteral(" :WORD_SEARCH");
    if (parametro)
        *parametro = padrao;
    return sql;
}

// Rebuilds the statement from the initial text, which also drops a sort chosen by column title.
// With no text typed, only the role and state conditions apply. The typed value is bound as a
// parameter, whereas the field name goes into the SQL and is therefore checked against kCampos
// first.
void TF_Entidade2::B_PesquisaClick(QObject*)
{
    ui::HourGlass ampulheta;
    qryEntidades->Close();
    qryEntidades->SQL().SetText(m_sqlInicial);
    ligaParametros();
    if (!Word_Search->Text().isEmpty()) {
        const QString campo = ComboBox1->currentText();
        if (std::find_if(std::begin(kCampos), std::end(kCampos), [&](const char* c) { return campo == QLatin1String(c); }) ==
            std::end(kCampos))
            throw Exception(QStringLiteral("Campo de pesquisa inválido: %1").arg(campo));
        QString valor = Word_Search->Text().trimmed();
        // Only the typed text changes case; the column is compared as stored. "Idêntico" leaves
        // the text as typed.
        if (RadioMaiuscula->isChecked())
            valor = valor.toUpper();
        else if (RadioMinuscula->isChecked())
            valor = valor.toLower();
        QVariant parametro;
        const QString operador = ComboBox2->currentText();
        const QString predicado = Predicado(operador, valor, &parametro);
        // LIKE compares text: numbers and dates are compared through their text.
        const QString coluna = predicado.startsWith(QLatin1String("LIKE")) ? QStringLiteral("CAST(e.%1 AS VARCHAR)").arg(campo)
                                                                           : QStringLiteral("e.%1").arg(campo);
        TStrings& sql = qryEntidades->SQL();
        TStrings linhas = sql;
        const int inicio = linhas.IndexOfMarker(kMarcadorContinuacao);
        const int fim = linhas.IndexOfMarker(framework::kMarcadorOrderBy);
        if (inicio >= 0 && fim > inicio) {
            // Deletes backwards so the remaining indexes stay valid. The WHERE marker itself goes
            // too and is put back with the condition under it. From the initial text, counting
            // from 0, the marker stays at 44, the AND line becomes 45 and the ORDER BY marker
            // moves from 45 to 46.
            for (int i = fim - 1; i >= inicio; --i)
                linhas.Delete(i);
            linhas.Insert(inicio, QStringLiteral("    ") + kMarcadorContinuacao);
            linhas.Insert(inicio + 1, QStringLiteral("AND ") + coluna + QLatin1Char(' ') + predicado);
        }
        // The values bound by ligaParametros are set aside before the text is replaced and
        // restored by AssignValues. WORD_SEARCH exists only in the new text, so it is bound last.
        const TParams valores = qryEntidades->Params();
        sql.Assign(linhas);
        qryEntidades->Params().AssignValues(valores);
        TParam& p = qryEntidades->ParamByName(QStringLiteral("WORD_SEARCH"));
        p.SetDataType(ftString);
        p.SetAsString(parametro.toString());
    }
    qryEntidades->Open();
}

// Sorts by the clicked column, ascending, as no direction is given. It works on the current text,
// so the search condition is kept, and an earlier sort is replaced rather than extended.
void TF_Entidade2::ListaEntidadesTitleClick(framework::TColumn* Column)
{
    if (!Column)
        return;
    ui::HourGlass ampulheta;
    const QString coluna = framework::ColunaSql(qryEntidades, Column->FieldName);
    TStrings linhas = qryEntidades->SQL();
    const int marcador = linhas.IndexOfMarker(framework::kMarcadorOrderBy);
    // Cuts from the end up to and including the marker, which takes an earlier ORDER BY with it.
    // The marker is added again below, so the next search or click can still find it.
    if (marcador >= 0)
        while (linhas.Count() > marcador)
            linhas.Delete(linhas.Count() - 1);
    linhas.Add(QStringLiteral("    ") + framework::kMarcadorOrderBy);
    linhas.Add(QStringLiteral("ORDER BY ") + coluna);
    // Copied before the text changes, so that the role keys, the state and a possible WORD_SEARCH
    // value apply to the sorted query as well.
    const TParams valores = qryEntidades->Params();
    qryEntidades->Close();
    qryEntidades->SQL().Assign(linhas);
    qryEntidades->Params().AssignValues(valores);
    qryEntidades->Open();
}

void TF_Entidade2::ListaEntidadesDblClick(QObject*)
{
    // Goes through the button instead of calling the handler: click() does nothing on a disabled
    // button, so a user who may not edit cannot get in by double-clicking.
    B_Altera->click();
}

void TF_Entidade2::B_NovoClick(QObject*)
{
    isNovoCliente = true;
    AbreDetalheEntidade(this, 0, true, QStringLiteral("N"));
}

void TF_Entidade2::B_AlteraClick(QObject*)
{
    // With the query closed or empty there is no current row to take ID_ENTIDADE from.
    if (!qryEntidades->Active() || qryEntidades->IsEmpty())
        return;
    const TBookmark marca = qryEntidades->GetBookmark();
    alterandoCliente = true;
    // Its destructor puts the cursor back on the edited row when the function ends, also when the
    // detail screen leaves by an exception. The bookmark is tested first because the list may have
    // been closed or reloaded in the meantime.
    struct Volta {
        TQuery* q;
        TBookmark m;
        ~Volta()
        {
            if (q->Active() && q->BookmarkValid(m))
                q->GotoBookmark(m);
        }
    } volta{qryEntidades, marca};
    AbreDetalheEntidade(this, qryEntidades->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger(), false, QStringLiteral("A"));
}

// Deletes through its own statement after a confirmation, then reopens the list to show the
// result. A database error is reported in a message and not passed on.
void TF_Entidade2::B_ExcluiClick(QObject*)
{
    if (!qryEntidades->Active() || qryEntidades->IsEmpty())
        return;
    // Read before the list is closed, because the error message in the catch block still needs the
    // name when there may be no current row.
    const QString nome = qryEntidades->FieldByName(QStringLiteral("NOME"))->AsString();
    const QString id = qryEntidades->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsString();
    if (ui::MessageBox(QStringLiteral("Deseja excluir a entidade \"%1\" (código %2)?").arg(nome, id), QStringLiteral("Mensagem"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::mrYes)
        return;
    try {
        qryExcluiEntidade->ParamByName(QStringLiteral("OLD_ID_ENTIDADE"))
            .SetAsFloat(qryEntidades->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat());
        qryExcluiEntidade->ExecSQL();
        qryEntidades->Close();
        qryEntidades->Open();
    } catch (const EDatabaseError& e) {
        // A foreign key violation means other records refer to the entity, so it gets a message
        // the user can understand; other database errors show their own text.
        const QString texto = e.Kind() == TDbErrorKind::ForeignKey
                                  ? QStringLiteral(
                                        "A entidade \"%1\" não pode ser excluída porque está relacionada a outras "
                                        "informações no sistema.")
                                        .arg(nome)
                                  : e.Message();
        ui::MessageBox(texto, QStringLiteral("Mensagem"), ui::MB_OK | ui::MB_ICONERROR);
    }
}

void TF_Entidade2::B_PreCadastroClick(QObject*)
{
    auto* tela = ui::TForm::Create<TF_ConsultaPreCadastroEntidade>(this);
    entities::TLiberaTela libera{tela};
    tela->ShowModal();
}

void TF_Entidade2::B_PrintClick(QObject* sender)
{
    // Set before the base handler runs, so that it works on this list's grid.
    Grid = ListaEntidades;
    TF_EntryGrid2::B_PrintClick(sender);
}

// Saves the preferences first, while the boxes still hold their state. A failure there is kept and
// rethrown at the end, so the filter dialog is still released, the base still runs its own cleanup
// and the global is still cleared.
void TF_Entidade2::FormDestroy(QObject* sender)
{
    // Preferences that could not be saved are said after the rest is let go.
    std::exception_ptr preferencias;
    try {
        SalvaPreferencias(objectName(), GroupBox1);
    } catch (const std::exception&) {
        preferencias = std::current_exception();
    }
    if (F_Pesquisa_Entidade2) {
        TF_Pesquisa_Entidade2* filtro = F_Pesquisa_Entidade2;
        // Cleared before the dialog is freed, so code running during Free does not find a pointer
        // to a form being destroyed.
        F_Pesquisa_Entidade2 = nullptr;
        filtro->Free();
    }
    TF_EntryGrid2::FormDestroy(sender);
    if (F_Entidade2 == this)
        F_Entidade2 = nullptr;
    if (preferencias)
        std::rethrow_exception(preferencias);
}

// ----- the role filter dialog

TF_Pesquisa_Entidade2::TF_Pesquisa_Entidade2(QWidget* owner) : TFilter(owner)
{
    setObjectName(QStringLiteral("F_Pesquisa_Entidade2"));
    SetCaption(QStringLiteral("Pesquisa Entidade"));
    GroupBox1 = new QGroupBox(QStringLiteral("Selecionar Entidades do Tipo:"), this);
    auto* grade = new QVBoxLayout(GroupBox1);
    // Box i stands for role i of Papeis(), the index B_OKClick uses to pick the parameter in the
    // list's query.
    for (int i = 0; i < entities::kPapeis; ++i) {
        CheckBoxes[i] = new QCheckBox(QString::fromUtf8(entities::Papeis()[i].tituloPesquisa), GroupBox1);
        CheckBoxes[i]->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        grade->addWidget(CheckBoxes[i]);
    }
    FormLayout->addWidget(GroupBox1);
    B_Cancela->setVisible(false);
    Q_Tipo_Entidade = entities::NovaQuery(this, "Q_Tipo_Entidade");
    Q_Tipo_Entidade->SQL().SetText(entities::SqlChavesTipos(false).join(QLatin1Char('\n')));
}

void TF_Pesquisa_Entidade2::FormCreate(QObject* sender)
{
    TFilter::FormCreate(sender);
    // The parameters must be bound before Open. The query then stays open, so B_OKClick can look
    // up keys without running it again.
    entities::ParametrosChavesTipos(*Q_Tipo_Entidade);
    Q_Tipo_Entidade->Open();
}

// Applies the dialog's ticks straight to the list's query. Unlike ligaParametros, having nothing
// ticked binds 0 to each role instead of selecting them all. The list's own boxes are not changed,
// so its next refresh binds their state again and replaces this choice.
void TF_Pesquisa_Entidade2::B_OKClick(QObject*)
{
    if (!F_Entidade2)
        throw Exception(QStringLiteral("A lista de entidades não está aberta."));
    TQuery* lista = F_Entidade2->qryEntidades;
    lista->Close();
    for (int i = 0; i < entities::kPapeis; ++i)
        lista->ParamByName(ParametroTipo(i))
            .SetAsFloat(CheckBoxes[i]->isChecked() ? entities::ChaveTipo(*Q_Tipo_Entidade, entities::Papeis()[i].papel) : 0);
    lista->Open();
}

// ----- the export

namespace tavro::entities {

// The difference is positive when the server is ahead, and both directions count. Exactly three
// hours, 10,800,000 ms, is still accepted; one millisecond more is divergent. If either time is
// invalid, msecsTo returns 0 and the result is false.
bool RelogioDivergente(const QDateTime& servidor, const QDateTime& local)
{
    constexpr qint64 kTresHoras = 3LL * 60 * 60 * 1000;  // 0.125 day
    const qint64 diferenca = local.msecsTo(servidor);
    return diferenca > kTresHoras || diferenca < -kTresHoras;
}

// The non-modal path only remembers and shows the form, then returns without comparing the clocks.
// The modal path compares them first and does not show the list when they diverge.
void ExEntidade2(bool modal)
{
    auto* lista = ui::TForm::Create<TF_Entidade2>(nullptr);
    if (!modal) {
        listasAbertas().append(lista);
        lista->Show();
        return;
    }
    // Declared before the clock test so that it covers the early return as well as the normal end.
    TLiberaTela libera{lista};
    if (RelogioDivergente(GetDataServidor(), QDateTime::currentDateTime())) {
        ui::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."), ui::MsgKind::Warning,
                       ui::kOK);
        return;
    }
    lista->ShowModal();
}

// Entries of lists already destroyed are null and are skipped, not removed, so the stored list can
// be longer than this count.
int ListasAbertas()
{
    int n = 0;
    for (const auto& l : listasAbertas())
        n += l ? 1 : 0;
    return n;
}

void LiberaListasAbertas()
{
    // Works on a copy with the shared list already emptied, so a call into it while forms are
    // being freed cannot disturb the loop. The copied pointers still turn null if freeing one form
    // destroys another, which is why each is tested just before use.
    const auto listas = listasAbertas();
    listasAbertas().clear();
    for (const auto& l : listas)
        if (l)
            l->Free();
}

}  // namespace tavro::entities
