/*
 * Builds the two dialogs that edit one crop row and one plot row of a rural property. Their edits
 * are bound to the source passed to the constructor, and linhaCodigo completes a coded field with
 * button, description text and lookup. The three Campo functions describe a lookup for a given
 * pair of column names, so one table can serve several fields, such as the planting and the yield
 * unit. Those names, accents included, must be the aliases selected by the query behind the
 * source. The lookups work on MainTable as it stands when they run.
 */
#include "entities/cadastros/u_propriedade_rural_cultura.h"

#include "framework/c_pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TCampoCodificado;

// TF_PropriedadeRuralDetalhe sets both pointers in FormCreate and nulls them in FormDestroy, where
// it also deletes the dialogs. Check for null before using them from elsewhere.
TF_PropriedadeRuralCulturaDetalhe* F_PropriedadeRuralCulturaDetalhe = nullptr;
TF_PropriedadeRuralTalhaoDetalhe* F_PropriedadeRuralTalhaoDetalhe = nullptr;

namespace {

// Packs a search into a function that holds its own copies of statement and order column.
// F_PesquisaGlobal5 is read when the function is called, so it need not exist while a dialog is
// being built.
std::function<QVariant()> pesquisa(const QString& sql, const QString& ordem)
{
    // The statements passed in select the description first and the code second, hence 2, 1. The
    // state search of the property screen selects the code first and passes 1, 2. Swap the numbers
    // if the columns of a statement are swapped.
    return [sql, ordem] { return F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgSingle, ordem); };
}

// The edit's parent decides where the rest of a coded row goes, because linhaCodigo takes the
// parent from the edit.
TDBEdit* edit(QWidget* owner, const char* name, TDataSource* source, const QString& field)
{
    auto* e = new TDBEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDataSource(source);
    e->SetDataField(field);
    return e;
}

// A code row of a grid layout: caption, edit, button, description.
QToolButton* linhaCodigo(QGridLayout* g, int row, const QString& caption, TDBEdit* e, const char* botao, TDataSource* source,
                         const QString& descricao, std::function<TDataSet*()> ds, const TCampoCodificado& campo)
{
    // Button, text and caption share the edit's parent, so the same helper works on the dialog
    // itself and inside a group box.
    auto* b = new QToolButton(e->parentWidget());
    b->setObjectName(QString::fromLatin1(botao));
    b->setText(QStringLiteral("..."));
    auto* d = new TDBText(e->parentWidget());
    d->SetDataSource(source);
    d->SetDataField(descricao);
    // The four cells of a row are fixed: caption 0, edit 1, button 2, description 3. The column
    // stretch set by the callers relies on this.
    g->addWidget(new QLabel(caption, e->parentWidget()), row, 0);
    g->addWidget(e, row, 1);
    g->addWidget(b, row, 2);
    g->addWidget(d, row, 3);
    // Wired last, when edit and button both exist. The table is passed as a function because it is
    // asked for at the time of the lookup.
    entities::LigaCampoCodificado(e, b, std::move(ds), campo);
    return b;
}

}  // namespace

// The dialogs' code fields: a code that names no row, an emptied one too, empties the description.
TCampoCodificado CampoCultura(const QString& codigo, const QString& descricao)
{
    // The values go by position: code column, description column, table, its text column, its key,
    // numeric key, search, rule for an empty code. For "Cultura Atual" a code of 12 is sought as
    // codigo_cultura = 12, and the descricao found goes to "Descrição Cultura Atual".
    return {
        codigo,
        descricao,
        QStringLiteral("TAVRO_AGR.CULTURA"),
        QStringLiteral("descricao"),
        QStringLiteral("codigo_cultura"),
        true,
        pesquisa(QStringLiteral("SELECT descricao \"Descrição\",        codigo_cultura \"Cultura\"   FROM TAVRO_AGR.CULTURA "),
                 QStringLiteral("Descrição")),
        entities::TCodigoVazio::Limpa};
}

TCampoCodificado CampoVariedade(const QString& codigo, const QString& descricao)
{
    // The search lists the whole variety table; the crop chosen in the same dialog does not narrow
    // it.
    return {codigo,
            descricao,
            QStringLiteral("TAVRO_AGR.VARIEDADE"),
            QStringLiteral("descricao"),
            QStringLiteral("codigo_variedade"),
            true,
            pesquisa(QStringLiteral(
                         "SELECT descricao \"Descrição\",        codigo_variedade \"Variedade\"   FROM TAVRO_AGR.VARIEDADE "),
                     QStringLiteral("Descrição")),
            entities::TCodigoVazio::Limpa};
}

TCampoCodificado CampoUnidade(const QString& codigo, const QString& descricao)
{
    // The false marks the key as text, unlike the crop and variety codes, so a code made of
    // letters can be looked up.
    return {codigo,
            descricao,
            QStringLiteral("TAVRO_MAT.UNIDADE_MEDIDA"),
            QStringLiteral("descricao"),
            QStringLiteral("codigo_unidade_medida"),
            false,
            pesquisa(
                QStringLiteral("SELECT descricao \"Descrição Unidade Medida\",        codigo_unidade_medida \"Unidade Medida\"   "
                               "FROM TAVRO_MAT.UNIDADE_MEDIDA "),
                QStringLiteral("Unidade Medida")),
            entities::TCodigoVazio::Limpa};
}

TF_PropriedadeRuralCulturaDetalhe::TF_PropriedadeRuralCulturaDetalhe(QWidget* owner, TDataSource* source) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_PropriedadeRuralCulturaDetalhe"));
    SetCaption(QStringLiteral("Propriedade Rural Cultura"));
    resize(560, 300);
    // Reads MainTable through this at each call. The cast gives the lambda the TDataSet pointer
    // that linhaCodigo expects.
    auto ds = [this] { return static_cast<TDataSet*>(MainTable); };
    auto* g = new QGridLayout;
    g->setContentsMargins(9, 6, 9, 6);  // off the window's edges, under the edge-to-edge tool bar
    g->setHorizontalSpacing(6);         // the screen's layout has no gap of its own
    DBEdit6 = edit(this, "DBEdit6", source, QStringLiteral("Cultura"));
    b_Cultura = linhaCodigo(g, 0, QStringLiteral("Cultura"), DBEdit6, "b_Cultura", source, QStringLiteral("Descrição Cultura"),
                            ds, CampoCultura(QStringLiteral("Cultura"), QStringLiteral("Descrição Cultura")));
    DBEdit7 = edit(this, "DBEdit7", source, QStringLiteral("Variedade"));
    b_variedade =
        linhaCodigo(g, 1, QStringLiteral("Variedade"), DBEdit7, "b_variedade", source, QStringLiteral("Descrição Variedade"), ds,
                    CampoVariedade(QStringLiteral("Variedade"), QStringLiteral("Descrição Variedade")));
    RgPlantio = new TDBRadioGroup(this);
    RgPlantio->setObjectName(QStringLiteral("RgPlantio"));
    RgPlantio->setTitle(QStringLiteral("Plantio"));
    // No separate values are set, so the item texts are what the field holds. They must stay equal
    // to the 'Safra' and 'Safrinha' that Q_CulturaSafra selects and its write statements compare.
    RgPlantio->SetItems({QStringLiteral("Safra"), QStringLiteral("Safrinha")});
    RgPlantio->SetDataSource(source);
    RgPlantio->SetDataField(QStringLiteral("Safra / Safrinha"));
    g->addWidget(RgPlantio, 2, 1, 1, 3);
    // Member and object name differ here: a search by object name must ask for DBEdit2.
    DBEditArea = edit(this, "DBEdit2", source, QStringLiteral("Área Plantio"));
    g->addWidget(new QLabel(QStringLiteral("Área Plantio"), this), 3, 0);
    g->addWidget(DBEditArea, 3, 1);
    DBEdit3 = edit(this, "DBEdit3", source, QStringLiteral("Unidade Plantio"));
    b_UnidadePlantio = linhaCodigo(g, 4, QStringLiteral("Unidade Plantio"), DBEdit3, "b_UnidadePlantio", source,
                                   QStringLiteral("Desc Unidade Plantio"), ds,
                                   CampoUnidade(QStringLiteral("Unidade Plantio"), QStringLiteral("Desc Unidade Plantio")));
    DBEditProdutividade = edit(this, "DBEdit4", source, QStringLiteral("Produtividade Estimada"));
    g->addWidget(new QLabel(QStringLiteral("Produtividade Estimada"), this), 5, 0);
    g->addWidget(DBEditProdutividade, 5, 1);
    DBEdit5 = edit(this, "DBEdit5", source, QStringLiteral("Unidade Produtividade"));
    b_UnidadeProdutividade =
        linhaCodigo(g, 6, QStringLiteral("Unidade Produtividade"), DBEdit5, "b_UnidadeProdutividade", source,
                    QStringLiteral("Desc Unidade Produtividade"), ds,
                    CampoUnidade(QStringLiteral("Unidade Produtividade"), QStringLiteral("Desc Unidade Produtividade")));
    // Column 3 holds the descriptions and takes the spare width, so long texts have room while
    // codes and buttons stay narrow.
    g->setColumnStretch(3, 1);
    FormLayout->addLayout(g);
    FormLayout->addStretch(1);
    FirstTabField = DBEdit6;
}

// The same member names stand for other columns than in the crop dialog: DBEdit6 is the earlier
// variety here and the crop there.
TF_PropriedadeRuralTalhaoDetalhe::TF_PropriedadeRuralTalhaoDetalhe(QWidget* owner, TDataSource* source) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_PropriedadeRuralTalhaoDetalhe"));
    SetCaption(QStringLiteral("Propriedade Rural Talhão"));
    resize(600, 360);
    auto ds = [this] { return static_cast<TDataSet*>(MainTable); };
    auto* g = new QGridLayout;
    g->setContentsMargins(9, 6, 9, 6);  // off the window's edges, under the edge-to-edge tool bar
    g->setHorizontalSpacing(6);         // the screen's layout has no gap of its own
    DBEditNome = edit(this, "DBEdit1", source, QStringLiteral("Nome"));
    g->addWidget(new QLabel(QStringLiteral("Nome"), this), 0, 0);
    // The name has neither button nor description, so it spans their columns too.
    g->addWidget(DBEditNome, 0, 1, 1, 3);
    DBEditArea = edit(this, "DBEdit2", source, QStringLiteral("Área"));
    g->addWidget(new QLabel(QStringLiteral("Área"), this), 1, 0);
    g->addWidget(DBEditArea, 1, 1);
    DBEdit3 = edit(this, "DBEdit3", source, QStringLiteral("Unidade Área"));
    b_UnidadeArea =
        linhaCodigo(g, 2, QStringLiteral("Unidade Área"), DBEdit3, "b_UnidadeArea", source, QStringLiteral("Desc Unidade Área"),
                    ds, CampoUnidade(QStringLiteral("Unidade Área"), QStringLiteral("Desc Unidade Área")));
    DBEditCoordenada = edit(this, "DBEdit4", source, QStringLiteral("Coordenada Geo Referenciada"));
    g->addWidget(new QLabel(QStringLiteral("Coord. Geo Referenciada"), this), 3, 0);
    g->addWidget(DBEditCoordenada, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    FormLayout->addLayout(g);

    // Adds a titled box with its own grid, laid out like the rows of linhaCodigo, and returns
    // both. The captures are by reference, so the lambda must not be kept beyond the constructor.
    auto grupo = [&](const QString& titulo) {
        auto* box = new QGroupBox(titulo, this);
        auto* gl = new QGridLayout(box);
        gl->setColumnStretch(3, 1);
        FormLayout->addWidget(box);
        return std::make_pair(box, gl);
    };
    auto [cultura, gc] = grupo(QStringLiteral("Cultura"));
    // The box is the parent, not the dialog, so that linhaCodigo also places button and text
    // inside the box.
    DBEdit10 = edit(cultura, "DBEdit10", source, QStringLiteral("Cultura Anterior"));
    b_CulturaAnterior = linhaCodigo(
        gc, 0, QStringLiteral("Anterior"), DBEdit10, "b_CulturaAnterior", source, QStringLiteral("Descrição Cultura Anterior"),
        ds, CampoCultura(QStringLiteral("Cultura Anterior"), QStringLiteral("Descrição Cultura Anterior")));
    // Anterior and Atual use the same crop table; just the pair of column names tells them apart.
    DBEdit12 = edit(cultura, "DBEdit12", source, QStringLiteral("Cultura Atual"));
    b_CulturaAtual =
        linhaCodigo(gc, 1, QStringLiteral("Atual"), DBEdit12, "b_CulturaAtual", source, QStringLiteral("Descrição Cultura Atual"),
                    ds, CampoCultura(QStringLiteral("Cultura Atual"), QStringLiteral("Descrição Cultura Atual")));
    auto [variedade, gv] = grupo(QStringLiteral("Variedade"));
    DBEdit6 = edit(variedade, "DBEdit6", source, QStringLiteral("Variedade Anterior"));
    b_VariedadeAnterior = linhaCodigo(
        gv, 0, QStringLiteral("Anterior"), DBEdit6, "b_VariedadeAnterior", source, QStringLiteral("Descrição Variedade Anterior"),
        ds, CampoVariedade(QStringLiteral("Variedade Anterior"), QStringLiteral("Descrição Variedade Anterior")));
    DBEdit8 = edit(variedade, "DBEdit8", source, QStringLiteral("Variedade Atual"));
    b_VariedadeAtual = linhaCodigo(
        gv, 1, QStringLiteral("Atual"), DBEdit8, "b_VariedadeAtual", source, QStringLiteral("Descrição Variedade Atual"), ds,
        CampoVariedade(QStringLiteral("Variedade Atual"), QStringLiteral("Descrição Variedade Atual")));
    FormLayout->addStretch(1);
    FirstTabField = DBEditNome;
}
