#include "framework/c_pesquisa_global2.h"

#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TPesquisaBase(owner, ModeloPesquisa{"F_PesquisaGlobal2", 705, 440, false, OperadoresGeracao2(), 51, "&Pesquisar",
                                          "Localizar1", "&Localizar"})
{
    SetKeyPreview(true);
    B_Pesquisa = m_botaoPesquisa;
    Localizar1 = m_item2;
    DBGrid1 = NovaGrade([this](TColumn* c) { DBGrid1TitleClick(c); });
    AttachPopupMenu(this, PopupMenu1);
    AttachPopupMenu(Panel1, PopupMenu2);

    ui::on(B_Pesquisa, &QToolButton::clicked, this, [this](bool) { B_PesquisaClick(B_Pesquisa); });
    DBGrid1->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) { DBGrid1KeyDown(s, key); };
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    MontaSqlPesquisa(*Query, QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") X"));
    Query->Open();
    const bool search = Style == pgWordSearch;
    MostraPesquisa(search);
    if (search) {
        PreencheColunas(*Query, ComboBox1);
        SelecionaItem(ComboBox1, DefaultField - 1);
        SelecionaItem(ComboBox2, DefaultOperator - 1);
    }
    return Resultado(ResultField);
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*)
{
    ui::HourGlass hourGlass;
    AplicaPesquisa(*Query, m_painel);
    Query->Open();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn* column)
{
    OrdenaPorMarcador(*Query, ColunaSql(Query, column->FieldName), QString(), false);
}

void TF_PesquisaGlobal2::FormShow(QObject*)
{
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, int& key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        B_OK->click();
}
