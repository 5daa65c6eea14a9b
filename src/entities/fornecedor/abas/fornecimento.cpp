// The "Fornecimento" tab: the families and groups the supplier delivers and, for the current group,
// the supplier's materials; a search box above each list, the family/group and material dialogs
// through the registry, the bulk add of a group's materials (each committed on its own) and the
// delete of several materials at once.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "entities/componentes.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global.h"
#include "framework/fw_controls.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Keeps two linked lists: the current row of the supplier's groups decides which materials are
// read. Opening or moving in the groups leads to AbreMateriais, which binds the row's codes and
// reopens the materials, and then to HabilitaBotoesFornecimento, which sets the buttons from what
// both lists hold. Changes are made by dialogs or by direct SQL statements, not by posting into
// the lists, so the lists are read again afterwards. The search boxes move the current row of
// their grid by prefix. criaFornecimento must run first, as it creates the queries, grids and
// buttons the other methods share.
const char* const kDialogoGrupo = "TF_Entidade2_Fornecedor_Grupo";
const char* const kDialogoMaterial = "TF_Entidade2_Fornecedor_Material";
const char* const kDialogoAdiciona = "TF_Entidade2_Fornecedor_Grupo_Adiciona";
const char* const kItens[] = {"&Adiciona", "&Modifica", "&Exclui"};

// The search columns of each list, by the drop-down's item, and whether the item is a code.
struct TItemPesquisa {
    const char* titulo;
    // Has to be a column of the list's query, as ProcuraPrefixo reads the grid's rows by this
    // name.
    const char* campo;
    // When true, SoDigitos limits the text box to digits.
    bool codigo;
};
// The position in the array is the link to the drop-down: CaixaPesquisa adds the titles in this
// order and ItemPesquisa uses the current index to find the entry again.
const TItemPesquisa kPesquisaGrupos[] = {
    {"Código Família", "CODIGO_FAMILIA", true},
    {"Descrição Família", "DESCRICAO_FAMILIA", false},
    {"Código Grupo", "CODIGO_GRUPO", true},
    {"Descrição Grupo", "DESCRICAO_GRUPO", false},
};
const TItemPesquisa kPesquisaMateriais[] = {
    {"Código Material", "CODIGO_MATERIAL", true},
    {"Descrição Material", "NOME_MATERIAL", false},
};

// Gives the entry behind the drop-down's current item, or null when nothing is selected (index -1)
// or the index lies past the array, so callers test the result. Index 2 in kPesquisaGrupos, for
// instance, gives CODIGO_GRUPO. The array size comes from the template, so entries can be added
// without changing this code.
template <size_t N> const TItemPesquisa* ItemPesquisa(const TItemPesquisa (&itens)[N], const QComboBox* caixa)
{
    const int i = caixa->currentIndex();
    return i >= 0 && i < int(N) ? &itens[i] : nullptr;
}

// A drop-down list whose typed characters go through a key-press handler first (the null
// character swallows the key); keys without a character (the arrows) pass.
class TCaixaItens : public QComboBox {
public:
    using QComboBox::QComboBox;
    // May stay empty; the box then behaves as a plain QComboBox.
    TKeyPressEvent OnKeyPress;

protected:
    // Without this filter a typed letter would reach QComboBox's own keyboard search and select
    // the next item that begins with it.
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString texto = event->text();
        if (OnKeyPress && !texto.isEmpty()) {
            // The handler gets this copy by reference and answers through it: a null character
            // means "drop the key", anything else lets the original event go on unchanged. Keys
            // such as Enter or Escape also carry a text, so they pass through the handler too.
            QChar tecla = texto.at(0);
            OnKeyPress(this, tecla);
            if (tecla.isNull()) {
                // Accepting the event keeps Qt from offering the dropped key to the parent widget.
                event->accept();
                return;
            }
        }
        QComboBox::keyPressEvent(event);
    }
};

// The search row of a list: a group box "Pesquisa" with the drop-down of its items and the text box.
void CaixaPesquisa(QWidget* pai, QBoxLayout* caixa, const char* nomeLista, const char* nomeTexto, const TItemPesquisa* itens,
                   int n, QComboBox*& lista, TEdit*& texto)
{
    auto* grupo = new QGroupBox(QStringLiteral("Pesquisa"), pai);
    grupo->setObjectName(QStringLiteral("gb") + QString::fromLatin1(nomeTexto));
    auto* h = new QHBoxLayout(grupo);
    // The box is created as TCaixaItens although the reference handed back is a plain QComboBox
    // pointer; criaFornecimento relies on this when it casts back to set OnKeyPress.
    lista = new TCaixaItens(grupo);
    lista->setObjectName(QString::fromLatin1(nomeLista));
    // The items are added before any change handler is connected, so filling the box does not move
    // the focus. The titles are read as UTF-8 because of their accents.
    for (int i = 0; i < n; ++i)
        lista->addItem(QString::fromUtf8(itens[i].titulo));
    lista->setCurrentIndex(0);
    texto = new TEdit(grupo);
    texto->setObjectName(QString::fromLatin1(nomeTexto));
    h->addWidget(lista);
    h->addWidget(texto, 1);
    caixa->addWidget(grupo);
}

// Goes to the first row of the grid whose field begins with the text, case aside; false (the row
// kept) when none does.
bool ProcuraPrefixo(TDBGrid* grade, const QString& campo, const QString& texto)
{
    // Goes through the rows in the grid's present order and compares texts, codes included: "12"
    // stops at the first code that begins with 12, be it 12 or 120. An empty text would match the
    // very first row, so the callers leave it out beforehand.
    for (int linha = 0; linha < grade->RowCount(); ++linha) {
        if (grade->RowValue(linha, campo).toString().startsWith(texto, Qt::CaseInsensitive)) {
            grade->FocusRow(linha);
            return true;
        }
    }
    return false;
}

// A code item takes digits and backspace only.
void SoDigitos(const TItemPesquisa* item, QChar& key)
{
    // Character 8 is the backspace. '7' passes, 'a' becomes the null character, and so does any
    // other control character, Enter included. With no item, or with a description item, the key
    // is left as it is.
    if (item && item->codigo && !(key >= QLatin1Char('0') && key <= QLatin1Char('9')) && key != QChar(8))
        key = QChar(0);
}

// Codes are read as double to match the ftFloat parameters they are bound to; a double holds whole
// numbers exactly up to 2^53.
double Numero(TQuery* q, const char* campo)
{
    return q->FieldByName(QString::fromLatin1(campo))->AsFloat();
}

}  // namespace

// Builds the tab in a fixed order: queries, dataset handlers, widgets, and the widgets' handlers
// last. The dataset handlers are thus in place before the buttons exist, which is why
// HabilitaBotoesFornecimento tests for them.
void TF_Entidade2_Fornecedor::criaFornecimento(QWidget* aba)
{
    // A group's name is looked up by family and group code together, as the group code alone does
    // not identify it in this join. The LEFT joins keep a supplier's row even when a name is not
    // found. No INSERT, UPDATE or DELETE text is given: the list is for reading, and its rows are
    // removed by qryDelGrupoFornecedor.
    entities::CriaDadosLista(
        this, Grupos,
        {"qryGrupoFornecedor",
         QStringLiteral(
             "SELECT /*PRG # 4371*/ * FROM (\n"
             "  SELECT GF.*, F.NOME \"DESCRICAO_FAMILIA\", G.NOME \"DESCRICAO_GRUPO\"\n"
             "    FROM TAVRO_MAT.GRUPO_FORNECEDOR GF\n"
             "    LEFT JOIN TAVRO_MAT.FAMILIA F ON F.CODIGO_FAMILIA = GF.CODIGO_FAMILIA\n"
             "    LEFT JOIN TAVRO_MAT.GRUPO G ON G.CODIGO_FAMILIA = GF.CODIGO_FAMILIA AND G.CODIGO_GRUPO = GF.CODIGO_GRUPO\n"
             "   WHERE GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) X\n"
             " ORDER BY CODIGO_FAMILIA, CODIGO_GRUPO"),
         "CODIGO_FORNECEDOR",
         nullptr,
         {},
         {},
         {},
         "dsGrupoFornecedor"});
    // Also a reading list. Beyond the supplier it needs the family and group of the current row
    // above, which AbreMateriais supplies at each opening.
    entities::CriaDadosLista(this, Materiais,
                             {"qryFornecimento",
                              QStringLiteral("SELECT /*PRG # 4371*/ * FROM (\n"
                                             "  SELECT V.* FROM TAVRO_MAT.V_MATERIAL_FORNECEDOR V\n"
                                             "   WHERE V.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                                             "     AND V.CODIGO_FAMILIA_MATERIAL = :CODIGO_FAMILIA\n"
                                             "     AND V.CODIGO_GRUPO_MATERIAL = :CODIGO_GRUPO) X\n"
                                             " ORDER BY CODIGO_MATERIAL"),
                              "CODIGO_FORNECEDOR",
                              nullptr,
                              {},
                              {},
                              {},
                              "dsFornecimento"});
    // CriaDadosLista is told of the supplier's parameter alone, so the other two get their type
    // here, before the first opening.
    for (const char* p : {"CODIGO_FAMILIA", "CODIGO_GRUPO"})
        Materiais.Query->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);
    // Returns the materials of a group that the supplier does not have yet, through NOT EXISTS. An
    // empty result means that nothing is left to add, or that the group has no materials at all.
    Q_ExisteMaterial = entities::NovaQuery(
        this, "Q_ExisteMaterial",
        QStringLiteral(
            "SELECT /*PRG # 4371*/ M.NOME, M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA\n"
            "  FROM TAVRO_MAT.MATERIAL M\n"
            " WHERE M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO\n"
            "   AND NOT EXISTS (SELECT 1 FROM TAVRO_MAT.MATERIAL_FORNECEDOR MF\n"
            "                    WHERE MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)\n"
            " ORDER BY M.CODIGO_MATERIAL"));
    // The OLD_ names are filled from the current row by sbDelGrupoFornecedorClick, which adds the
    // prefix to the field names.
    qryDelGrupoFornecedor = entities::NovaQuery(
        this, "qryDelGrupoFornecedor",
        QStringLiteral("DELETE /*PRG # 4371*/ FROM TAVRO_MAT.GRUPO_FORNECEDOR\n"
                       " WHERE CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA\n"
                       "   AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"));
    for (TQuery* q : {Q_ExisteMaterial, qryDelGrupoFornecedor})
        for (int i = 0; i < q->Params().Count(); ++i)
            q->Params()[i].SetDataType(ftFloat);
    // Opening and moving share one handler, so the materials match the groups right after a read
    // as well as after each change of row.
    Grupos.Query->AfterOpen = [this](TDataSet* d) { qryGrupoFornecedorAfterScroll(d); };
    Grupos.Query->AfterScroll = [this](TDataSet* d) { qryGrupoFornecedorAfterScroll(d); };
    Grupos.Fonte->OnDataChange = [this](TDataSource*, TField* f) { dsGrupoFornecedorDataChange(f); };
    Materiais.Fonte->OnDataChange = [this](TDataSource*, TField* f) { dsFornecimentoDataChange(f); };

    // The page must already have a QVBoxLayout; the cast does not check it.
    auto* v = static_cast<QVBoxLayout*>(aba->layout());
    // the families and groups
    CaixaPesquisa(aba, v, "cbPesqFornecimento", "edtPesqFornecimento", kPesquisaGrupos, int(std::size(kPesquisaGrupos)),
                  cbPesqFornecimento, edtPesqFornecimento);
    // The grid and its buttons get a row widget of their own, so that BotoesLista adds its column
    // to this row's layout and not to the page's.
    auto* linhaGrupos = new QWidget(aba);
    new QHBoxLayout(linhaGrupos);
    linhaGrupos->layout()->setContentsMargins(0, 0, 0, 0);
    Grupos.Grade = entities::CriaGrade(
        linhaGrupos, "dbgGrupoFornecedor", Grupos.Fonte,
        {{"CODIGO_FAMILIA", "Família"}, {"DESCRICAO_FAMILIA", "Nome"}, {"CODIGO_GRUPO", "Grupo"}, {"DESCRICAO_GRUPO", "Nome"}},
        150);
    linhaGrupos->layout()->addWidget(Grupos.Grade);
    entities::BotoesLista(Grupos, linhaGrupos,
                          {"sbInsGrupoFornecedor", "sbEditGrupoFornecedor", "sbDelGrupoFornecedor", "PopupMenuGrupo", kItens});
    // "Adicionar Todos" under the three, and in the pop-up menu
    auto* colunaGrupos = static_cast<QBoxLayout*>(linhaGrupos->layout()->itemAt(linhaGrupos->layout()->count() - 1)->layout());
    sbAdicionaTodosGrupoFornecedor =
        entities::NovoBotao(linhaGrupos, "sbAdicionaTodosGrupoFornecedor", QStringLiteral("Adicionar &Todos"));
    sbAdicionaTodosGrupoFornecedor->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Index 3 places the button after the three at positions 0, 1 and 2.
    colunaGrupos->insertWidget(3, sbAdicionaTodosGrupoFornecedor);
    // The menu is found by the name handed to BotoesLista above; if that name changes, the item is
    // left out without an error.
    if (auto* menu = Grupos.Grade->findChild<QMenu*>(QStringLiteral("PopupMenuGrupo"))) {
        QAction* todos = framework::NovoMenuItem(menu, "AdicionaTodos", QStringLiteral("Adiciona Todos"));
        // Goes through the button's click, so that the menu item follows the button's enabled
        // state and ends in the same handler.
        connect(todos, &QAction::triggered, this, [this] {
            if (sbAdicionaTodosGrupoFornecedor->isEnabled())
                sbAdicionaTodosGrupoFornecedor->click();
        });
    }
    v->addWidget(linhaGrupos, 1);
    // the materials of the current group
    CaixaPesquisa(aba, v, "cbPesqMatFornecimento", "edtPesqMatFornecimento", kPesquisaMateriais,
                  int(std::size(kPesquisaMateriais)), cbPesqMatFornecimento, edtPesqMatFornecimento);
    auto* linhaMateriais = new QWidget(aba);
    new QHBoxLayout(linhaMateriais);
    linhaMateriais->layout()->setContentsMargins(0, 0, 0, 0);
    Materiais.Grade = entities::CriaGrade(linhaMateriais, "DBGrid5", Materiais.Fonte,
                                          {{"CODIGO_MATERIAL", "Material"},
                                           {"NOME_MATERIAL", "Descrição Material"},
                                           {"CODIGO_MATERIAL_FORNECEDOR", "Fabricante"},
                                           {"DESCRICAO", "Descrição Material Fornecedor"},
                                           {"CODIGO_UNIDADE_MEDIDA", "Und."}},
                                          140);
    // Several rows can be marked at once; sbDelMaterialFornecedorClick deletes all that are
    // selected.
    Materiais.Grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    linhaMateriais->layout()->addWidget(Materiais.Grade);
    entities::BotoesLista(
        Materiais, linhaMateriais,
        {"sbInsMaterialFornecedor", "sbEditMaterialFornecedor", "sbDelMaterialFornecedor", "PopupMenuMaterial", kItens});
    // These captions carry no "&", so the buttons take no Alt shortcut. In Qt a shortcut letter
    // shared by two visible buttons becomes ambiguous.
    Materiais.Adiciona->setText(QStringLiteral("Adiciona"));
    Materiais.Modifica->setText(QStringLiteral("Modifica"));
    Materiais.Exclui->setText(QStringLiteral("Exclui"));
    v->addWidget(linhaMateriais, 1);

    ui::on(Grupos.Adiciona, &QToolButton::clicked, this, [this](bool) { sbInsGrupoFornecedorClick(Grupos.Adiciona); });
    ui::on(Grupos.Modifica, &QToolButton::clicked, this, [this](bool) { sbEditGrupoFornecedorClick(Grupos.Modifica); });
    ui::on(Grupos.Exclui, &QToolButton::clicked, this, [this](bool) { sbDelGrupoFornecedorClick(Grupos.Exclui); });
    ui::on(sbAdicionaTodosGrupoFornecedor, &QToolButton::clicked, this,
           [this](bool) { sbAdicionaTodosGrupoFornecedorClick(sbAdicionaTodosGrupoFornecedor); });
    ui::on(Materiais.Adiciona, &QToolButton::clicked, this, [this](bool) { sbInsMaterialFornecedorClick(Materiais.Adiciona); });
    ui::on(Materiais.Modifica, &QToolButton::clicked, this, [this](bool) { sbEditMaterialFornecedorClick(Materiais.Modifica); });
    ui::on(Materiais.Exclui, &QToolButton::clicked, this, [this](bool) { sbDelMaterialFornecedorClick(Materiais.Exclui); });
    Materiais.Grade->OnDblClick = [this](QObject* s) { DBGrid5DblClick(s); };
    Grupos.Grade->OnTitleClick = [this](TDBGrid*, TColumn* c) { dbgGrupoFornecedorTitleClick(c); };
    Materiais.Grade->OnTitleClick = [this](TDBGrid*, TColumn* c) { DBGrid5TitleClick(c); };
    // Connected after the boxes are filled, so it reacts to later changes of the item.
    ui::on(cbPesqFornecimento, &QComboBox::currentIndexChanged, this,
           [this](int) { cbPesqFornecimentoChange(cbPesqFornecimento); });
    ui::on(cbPesqMatFornecimento, &QComboBox::currentIndexChanged, this,
           [this](int) { cbPesqMatFornecimentoChange(cbPesqMatFornecimento); });
    // The cast holds because CaixaPesquisa creates both boxes as TCaixaItens.
    static_cast<TCaixaItens*>(cbPesqFornecimento)->OnKeyPress = [this](QObject* s, QChar& k) {
        cbPesqFornecimentoKeyPress(s, k);
    };
    static_cast<TCaixaItens*>(cbPesqMatFornecimento)->OnKeyPress = [this](QObject* s, QChar& k) {
        cbPesqMatFornecimentoKeyPress(s, k);
    };
    edtPesqFornecimento->OnChange = [this](QObject* s) { edtPesqFornecimentoChange(s); };
    edtPesqMatFornecimento->OnChange = [this](QObject* s) { edtPesqMatFornecimentoChange(s); };
    edtPesqFornecimento->OnKeyPress = [this](QObject* s, QChar& k) { edtPesqFornecimentoKeyPress(s, k); };
    edtPesqMatFornecimento->OnKeyPress = [this](QObject* s, QChar& k) { edtPesqMatFornecimentoKeyPress(s, k); };
}

// ---------------------------------------------------------------- the two lists

void TF_Entidade2_Fornecedor::AbreMateriais()
{
    TQuery* g = Grupos.Query;
    // Without a group row the family and group are bound as -1. The materials are then opened with
    // codes meant to match nothing, instead of keeping the rows of the former group.
    const bool linha = g->Active() && !g->IsEmpty();
    TQuery* m = Materiais.Query;
    // Closed before the parameters change so that Open runs the query with the new values. With
    // the current row on family 3 and group 7, for example, the list is read for exactly that
    // pair.
    m->Close();
    m->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(linha ? Numero(g, "CODIGO_FORNECEDOR") : Codigo());
    m->ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetAsFloat(linha ? Numero(g, "CODIGO_FAMILIA") : -1);
    m->ParamByName(QStringLiteral("CODIGO_GRUPO")).SetAsFloat(linha ? Numero(g, "CODIGO_GRUPO") : -1);
    m->Open();
}

// The materials are read first because the button states depend on whether that list has rows.
void TF_Entidade2_Fornecedor::qryGrupoFornecedorAfterScroll(TDataSet*)
{
    AbreMateriais();
    HabilitaBotoesFornecimento();
}

// Sets the buttons and does not read the materials again; that belongs to opening and moving.
void TF_Entidade2_Fornecedor::dsGrupoFornecedorDataChange(TField*)
{
    HabilitaBotoesFornecimento();
}

void TF_Entidade2_Fornecedor::dsFornecimentoDataChange(TField*)
{
    HabilitaBotoesFornecimento();
}

void TF_Entidade2_Fornecedor::HabilitaBotoesFornecimento()
{
    // The materials' buttons are the last ones criaFornecimento creates, so their presence shows
    // that all the others used below exist. Dataset events that come earlier end here.
    if (!Materiais.Exclui)
        return;
    // An inactive entity keeps every control closed.
    const bool ativa = entities::EntidadeAtiva();
    // Each condition includes the one before: no active entity means no group, and no group means
    // no material. With a group that has no materials, Materiais.Adiciona is enabled while
    // Modifica and Exclui are not. Grupos.Adiciona needs no current row and is not set here.
    const bool grupo = ativa && Grupos.Query->Active() && !Grupos.Query->IsEmpty();
    const bool material = grupo && Materiais.Query->Active() && !Materiais.Query->IsEmpty();
    Grupos.Modifica->setEnabled(grupo);
    Grupos.Exclui->setEnabled(grupo);
    Materiais.Adiciona->setEnabled(grupo);
    Materiais.Modifica->setEnabled(material);
    Materiais.Exclui->setEnabled(material);
}

// Reads the groups again and returns to the row with the three codes, or goes to the last row when
// it is no longer there. Reopening puts the list on another row first, so the codes have to come
// from the caller.
void TF_Entidade2_Fornecedor::AtualizaGridFamiliaGrupo(int CFornec, int CFamilia, int CGrupo)
{
    AbreLista(Grupos.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    if (!Grupos.Query->Locate(QStringLiteral("CODIGO_FORNECEDOR;CODIGO_FAMILIA;CODIGO_GRUPO"),
                              QVariantList{CFornec, CFamilia, CGrupo}))
        Grupos.Query->Last();
}

// Reads the materials of whichever group is current, so the groups must already stand on the right
// row; the supplier's code given here serves to find the material and does not choose the list.
void TF_Entidade2_Fornecedor::AtualizaGridMaterial(int CFornec, int CMaterial)
{
    AbreMateriais();
    if (!Materiais.Query->Locate(QStringLiteral("CODIGO_FORNECEDOR;CODIGO_MATERIAL"), QVariantList{CFornec, CMaterial}))
        Materiais.Query->Last();
}

void TF_Entidade2_Fornecedor::dbgGrupoFornecedorTitleClick(TColumn* column)
{
    OrdenaPorColuna(*Grupos.Grade, column);
}

void TF_Entidade2_Fornecedor::DBGrid5TitleClick(TColumn* column)
{
    OrdenaPorColuna(*Materiais.Grade, column);
}

// ---------------------------------------------------------------- the families and groups

void TF_Entidade2_Fornecedor::sbInsGrupoFornecedorClick(QObject*)
{
    // GravaAntesDaLista comes before the supplier's code is read, and a false from it ends the
    // click.
    if (!Grupos.Adiciona->isEnabled() || !GravaAntesDaLista())
        return;
    const int fornecedor = int(Codigo());
    // The dialog's method is called by name at run time, so it must be known to Qt's meta-object
    // system and take exactly these argument types. A mismatch does not show at compile time; it
    // makes invokeMethod return false. The two -1 stand for "no family, no group yet" and the
    // final true marks a new row, where the edit passes false.
    entities::AbreDialogo(QString::fromLatin1(kDialogoGrupo), this, [fornecedor](TForm* d) {
        return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, fornecedor), Q_ARG(int, -1), Q_ARG(int, -1),
                                         Q_ARG(bool, true));
    });
}

// Opens the dialog on the current group and afterwards reads the list again.
void TF_Entidade2_Fornecedor::sbEditGrupoFornecedorClick(QObject*)
{
    if (!Grupos.Modifica->isEnabled())
        return;
    TQuery* g = Grupos.Query;
    // The codes are copied before the dialog opens because the current row may be another one, or
    // none, by the time it closes.
    const int fornecedor = int(Numero(g, "CODIGO_FORNECEDOR"));
    const int familia = int(Numero(g, "CODIGO_FAMILIA"));
    const int grupo = int(Numero(g, "CODIGO_GRUPO"));
    entities::AbreDialogo(QString::fromLatin1(kDialogoGrupo), this, [&](TForm* d) {
        return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, fornecedor), Q_ARG(int, familia), Q_ARG(int, grupo),
                                         Q_ARG(bool, false));
    });
    // Back on the row it was on (the stored one when the dialog saved it).
    const bool linha = g->Active() && !g->IsEmpty();
    // If the dialog left the list on family 3, group 9 after starting from 3, 7, the search is for
    // 3, 9. The codes taken at the start serve when the list is closed or empty.
    AtualizaGridFamiliaGrupo(fornecedor, linha ? int(Numero(g, "CODIGO_FAMILIA")) : familia,
                             linha ? int(Numero(g, "CODIGO_GRUPO")) : grupo);
}

// Deletes the current group once three conditions are met: the button is enabled, the supplier has
// no materials left in that group, and the user confirms. The materials are counted before the
// question, so the user is not asked about a deletion that cannot go on.
void TF_Entidade2_Fornecedor::sbDelGrupoFornecedorClick(QObject*)
{
    if (!Grupos.Exclui->isEnabled())
        return;
    TQuery* g = Grupos.Query;
    TQuery materiais;
    materiais.SetDatabaseName(QStringLiteral("Data_Base"));
    materiais.SQL().SetText(QStringLiteral(
        "SELECT /*PRG # 4371*/ COUNT(*) FROM TAVRO_MAT.MATERIAL_FORNECEDOR MF\n"
        "  JOIN TAVRO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL\n"
        " WHERE MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO"));
    // The parameters are named like the fields of the groups list, which lets one loop bind all
    // three.
    for (const char* c : {"CODIGO_FORNECEDOR", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
        materiais.ParamByName(QString::fromLatin1(c)).SetAsFloat(Numero(g, c));
    materiais.Open();
    // COUNT(*) without GROUP BY returns one row in every case, so the first field can be read
    // without an emptiness test.
    if (materiais.Fields(0)->AsInteger() > 0) {
        MessageDlg(QStringLiteral("É necessario excluir os materiais! "), MsgKind::Error, kOK);
        Abort();
    }
    if (MessageBox(QStringLiteral("Deseja excluir esta linha?"), QStringLiteral("Mensagem"), MB_YESNO | MB_ICONQUESTION) != mrYes)
        return;
    try {
        // CODIGO_FAMILIA fills OLD_CODIGO_FAMILIA, and the other two codes likewise. All three are
        // needed: fewer would widen the DELETE to other groups or suppliers.
        for (const char* c : {"CODIGO_FORNECEDOR", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
            qryDelGrupoFornecedor->ParamByName(QStringLiteral("OLD_") + QString::fromLatin1(c)).SetAsFloat(Numero(g, c));
        qryDelGrupoFornecedor->ExecSQL();
    } catch (...) {
        // The list is read again also when the delete failed; the failure is still shown.
        AbreLista(Grupos.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
        throw;
    }
    AbreLista(Grupos.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
}

void TF_Entidade2_Fornecedor::sbAdicionaTodosGrupoFornecedorClick(QObject*)
{
    if (!sbAdicionaTodosGrupoFornecedor->isEnabled() || !GravaAntesDaLista())
        return;
    // This dialog is opened without a preparation step, unlike the group and material ones, which
    // receive their codes through PreparaDetalhe.
    entities::AbreDialogo(QString::fromLatin1(kDialogoAdiciona), this, {});
}

// ---------------------------------------------------------------- the materials

void TF_Entidade2_Fornecedor::sbInsMaterialFornecedorClick(QObject*)
{
    // Adds materials to the current group in one of two ways, chosen by the question further down:
    // all the missing ones in a loop, or one through the dialog. The enabled state stands for a
    // current group row, which the reads below depend on.
    if (!Materiais.Adiciona->isEnabled())
        return;
    TQuery* g = Grupos.Query;
    const double fornecedor = Numero(g, "CODIGO_FORNECEDOR");
    const double familia = Numero(g, "CODIGO_FAMILIA");
    const double grupo = Numero(g, "CODIGO_GRUPO");
    // Forms the end of two messages that already close with "família", giving "família X e grupo
    // Y".
    const QString nomes = g->FieldByName(QStringLiteral("DESCRICAO_FAMILIA"))->AsString() + QStringLiteral(" e grupo ") +
                          g->FieldByName(QStringLiteral("DESCRICAO_GRUPO"))->AsString();
    // The group has materials at all.
    TQuery cadastrados;
    cadastrados.SetDatabaseName(QStringLiteral("Data_Base"));
    cadastrados.SQL().SetText(
        QStringLiteral("SELECT /*PRG # 4371*/ COUNT(*) FROM TAVRO_MAT.MATERIAL\n"
                       " WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    cadastrados.ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetAsFloat(familia);
    cadastrados.ParamByName(QStringLiteral("CODIGO_GRUPO")).SetAsFloat(grupo);
    cadastrados.Open();
    // Tested apart from the next query, since an empty result there could mean either that the
    // group has no materials or that the supplier has them all. The two cases get different
    // messages.
    if (cadastrados.Fields(0)->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Não existe materiais cadastrados pertencentes a família ") + nomes, MsgKind::Error, kOK);
        Abort();
    }
    // Some of them not yet the supplier's.
    TQuery* livres = Q_ExisteMaterial;
    livres->Close();
    livres->ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetAsFloat(familia);
    livres->ParamByName(QStringLiteral("CODIGO_GRUPO")).SetAsFloat(grupo);
    livres->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(fornecedor);
    livres->Open();
    if (livres->IsEmpty()) {
        // This query belongs to the screen and outlives the click, so it is closed before each way
        // out.
        livres->Close();
        MessageDlg(QStringLiteral("Todos os materiais desta família/grupo já foram adicionados"), MsgKind::Error, kOK);
        Abort();
    }
    // Any answer other than Yes leads to the dialog for a single material, so No does not cancel
    // the click.
    if (MessageDlg(QStringLiteral("Deseja incluir todos os materiais pertencentes a família ") + nomes + QStringLiteral(" ?"),
                   MsgKind::Information, kYesNo) != mrYes) {
        livres->Close();
        // Set before the dialog opens: false for a new material, true in
        // sbEditMaterialFornecedorClick. The dialog is told the same through its last argument,
        // and -1.0 stands in the place of a material code.
        modifica = false;
        entities::AbreDialogo(QString::fromLatin1(kDialogoMaterial), this, [&](TForm* d) {
            return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, int(fornecedor)), Q_ARG(int, int(familia)),
                                             Q_ARG(int, int(grupo)), Q_ARG(double, -1.0), Q_ARG(bool, true));
        });
        return;
    }
    // Each material stored and committed on its own; the first failure stops, the ones before stay.
    TQuery insere;
    insere.SetDatabaseName(QStringLiteral("Data_Base"));
    insere.SQL().SetText(QStringLiteral(
        "INSERT /*PRG # 4371*/ INTO TAVRO_MAT.MATERIAL_FORNECEDOR\n"
        "  (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR)\n"
        "VALUES (:SEQUENCIAL, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, :CODIGO_MATERIAL_FORNECEDOR)"));
    TDatabase* db = insere.Database();
    try {
        // The query is not reopened inside the loop, so it goes through the materials found
        // missing at the start, even though each insert takes one out of its condition.
        for (livres->First(); !livres->Eof(); livres->Next()) {
            // Tells whether this row starts its own transaction. It is worked out again for every
            // row, because the commit at the end of the pass changes the answer.
            const bool propria = !db->InTransaction();
            if (propria)
                db->StartTransaction();
            try {
                // Inside an open transaction (the detail screen's) a failure undoes only this row.
                db->RunInSavepoint([&] {
                    // A fresh sequence number for each row; a row that fails leaves its number
                    // unused.
                    insere.ParamByName(QStringLiteral("SEQUENCIAL"))
                        .SetAsFloat(GetSequencia(QStringLiteral("tavro_mat.sq_material_fornecedor")));
                    insere.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(fornecedor);
                    insere.ParamByName(QStringLiteral("CODIGO_MATERIAL")).SetAsFloat(Numero(livres, "CODIGO_MATERIAL"));
                    insere.ParamByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))
                        .SetAsString(livres->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString());
                    // The supplier's code for the material starts as the material's own code: 1234
                    // is stored as the text "1234".
                    insere.ParamByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))
                        .SetAsString(livres->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString());
                    insere.ExecSQL();
                });
            } catch (...) {
                // A transaction that was already open is left to its owner; the savepoint has
                // undone this row's work there.
                if (propria)
                    db->Rollback();
                // Passed on to the outer handler, which ends the loop, so no later material is
                // tried.
                throw;
            }
            // Runs whether or not the transaction was started in this pass, and must succeed
            // before the list is read again.
            db->Commit();
            // Read again after each material, so the grid grows as the loop goes on.
            AbreMateriais();
        }
    } catch (...) {
        // The missing-materials query is closed and the grid shows what was stored before the
        // failure, which is then passed on to be reported.
        livres->Close();
        AbreMateriais();
        throw;
    }
    livres->Close();
}

// Opens the dialog on the current material and then returns to it in a freshly read list.
void TF_Entidade2_Fornecedor::sbEditMaterialFornecedorClick(QObject*)
{
    if (!Materiais.Modifica->isEnabled())
        return;
    TQuery* g = Grupos.Query;
    const int fornecedor = int(Numero(g, "CODIGO_FORNECEDOR"));
    const int familia = int(Numero(g, "CODIGO_FAMILIA"));
    const int grupo = int(Numero(g, "CODIGO_GRUPO"));
    // The dialog takes the material's code as a double, whereas the search after it uses an int,
    // the type AtualizaGridMaterial expects.
    const double material = Numero(Materiais.Query, "CODIGO_MATERIAL");
    modifica = true;
    entities::AbreDialogo(QString::fromLatin1(kDialogoMaterial), this, [&](TForm* d) {
        return QMetaObject::invokeMethod(d, "PreparaDetalhe", Q_ARG(int, fornecedor), Q_ARG(int, familia), Q_ARG(int, grupo),
                                         Q_ARG(double, material), Q_ARG(bool, false));
    });
    // Back on the row it was on (the stored one when the dialog saved it).
    TQuery* m = Materiais.Query;
    // The dialog may have changed the current material, so its code is read again after closing.
    // The code from the start is used when the list is closed or empty.
    AtualizaGridMaterial(fornecedor, m->Active() && !m->IsEmpty() ? int(Numero(m, "CODIGO_MATERIAL")) : int(material));
}

void TF_Entidade2_Fornecedor::DBGrid5DblClick(QObject* sender)
{
    // Goes through the button's handler and therefore its enabled test: a double click does
    // nothing where Modifica is disabled.
    sbEditMaterialFornecedorClick(sender);
}

// Deletes the selected materials from the current supplier with one statement, so a failure leaves
// none of them deleted. The materials themselves stay; what goes is their link to the supplier.
void TF_Entidade2_Fornecedor::sbDelMaterialFornecedorClick(QObject*)
{
    if (!Materiais.Exclui->isEnabled())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir o(s) registro(s)?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    TDBGrid* grade = Materiais.Grade;
    // selectedRows counts a row when all its columns are selected. A grid without a selection
    // model is treated as having nothing selected.
    const QModelIndexList selecionadas = grade->selectionModel() ? grade->selectionModel()->selectedRows() : QModelIndexList();
    if (selecionadas.isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) materiais(es) !"), MsgKind::Information, kOK);
        grade->setFocus();
        Abort();
    }
    // The codes travel as one bound array.
    QStringList codigos;
    // Format 'f' with 0 decimals writes the code in plain digits. Qt's default format would turn
    // 1234567 into "1.23457e+06", and the code would no longer match.
    for (const QModelIndex& linha : selecionadas)
        codigos << QString::number(grade->RowValue(linha.row(), QStringLiteral("CODIGO_MATERIAL")).toDouble(), 'f', 0);
    TQuery exclui;
    exclui.SetDatabaseName(QStringLiteral("Data_Base"));
    exclui.SQL().SetText(
        QStringLiteral("DELETE /*PRG # 4371*/ FROM TAVRO_MAT.MATERIAL_FORNECEDOR\n"
                       " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                       "   AND CODIGO_MATERIAL = ANY (CAST(string_to_array(:CODIGOS_MATERIAL, ',') AS numeric[]))"));
    exclui.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(Numero(Grupos.Query, "CODIGO_FORNECEDOR"));
    // Codes 10, 25 and 310 travel as "10,25,310", which the statement splits at the commas and
    // casts to numeric. The number of parameters stays the same however many rows are selected.
    exclui.ParamByName(QStringLiteral("CODIGOS_MATERIAL")).SetAsString(codigos.join(QLatin1Char(',')));
    exclui.ExecSQL();
    AbreMateriais();
}

// ---------------------------------------------------------------- the search boxes

void TF_Entidade2_Fornecedor::edtPesqFornecimentoChange(QObject*)
{
    const TItemPesquisa* item = ItemPesquisa(kPesquisaGrupos, cbPesqFornecimento);
    // Clearing the box leaves the current row where it is, and a text that no row begins with does
    // the same.
    if (item && !edtPesqFornecimento->text().isEmpty())
        ProcuraPrefixo(Grupos.Grade, QString::fromLatin1(item->campo), edtPesqFornecimento->text());
}

void TF_Entidade2_Fornecedor::edtPesqMatFornecimentoChange(QObject*)
{
    const TItemPesquisa* item = ItemPesquisa(kPesquisaMateriais, cbPesqMatFornecimento);
    // Searches the rows now in the materials grid, which are those of the current group; a
    // material in another group is not found.
    if (item && !edtPesqMatFornecimento->text().isEmpty())
        ProcuraPrefixo(Materiais.Grade, QString::fromLatin1(item->campo), edtPesqMatFornecimento->text());
}

void TF_Entidade2_Fornecedor::edtPesqFornecimentoKeyPress(QObject*, QChar& key)
{
    // The item selected at the moment of the key decides, so the same box takes letters for a
    // description and digits for a code.
    SoDigitos(ItemPesquisa(kPesquisaGrupos, cbPesqFornecimento), key);
}

void TF_Entidade2_Fornecedor::edtPesqMatFornecimentoKeyPress(QObject*, QChar& key)
{
    SoDigitos(ItemPesquisa(kPesquisaMateriais, cbPesqMatFornecimento), key);
}

// The null character makes TCaixaItens::keyPressEvent drop the key. Arrow keys carry no text, so
// they reach the box without passing through here.
void TF_Entidade2_Fornecedor::cbPesqFornecimentoKeyPress(QObject*, QChar& key)
{
    // The item is chosen with the mouse or the arrow keys: no text.
    if (key != QChar(38) && key != QChar(40))
        key = QChar(0);
}

void TF_Entidade2_Fornecedor::cbPesqMatFornecimentoKeyPress(QObject* sender, QChar& key)
{
    // Both drop-downs follow one rule; a change to it in the other handler applies here as well.
    cbPesqFornecimentoKeyPress(sender, key);
}

void TF_Entidade2_Fornecedor::cbPesqFornecimentoChange(QObject*)
{
    // The focus moves to the text box so that the user can type at once, but not while another tab
    // is showing. The search is not repeated for the new item; it runs at the next change of the
    // text.
    if (PageControl1->ActivePage() == tsFornecimento)
        edtPesqFornecimento->setFocus();
}

void TF_Entidade2_Fornecedor::cbPesqMatFornecimentoChange(QObject*)
{
    if (PageControl1->ActivePage() == tsFornecimento)
        edtPesqMatFornecimento->setFocus();
}

void TF_Entidade2_Fornecedor::tsFornecimentoShow(QObject*)
{
    // Qt gives no focus to a disabled widget, so the box is tested first.
    if (edtPesqFornecimento->isEnabled())
        edtPesqFornecimento->setFocus();
}
