#include "framework/c_pesquisa_global.h"

#include "frame/u_tavro.h"
#include "framework/db_grid.h"
#include "framework/fw_controls.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"
#include "platform/ui/dbgrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

void ordenaPorCampo(TDataSet* dataSet, const QString& fieldName)
{
    auto* query = qobject_cast<TQuery*>(dataSet);
    if (!query)
        return;
    ui::HourGlass hourGlass;
    const QString t = query->SQL().Text();
    const TParams params = query->Params();
    const QString lower = t.toLower();
    const int w = lower.indexOf(QLatin1String("where"));
    const int o = lower.indexOf(QLatin1String("order by"));
    auto semQuebraFinal = [](QString s) {
        if (s.endsWith(QLatin1Char('\n')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
        return s;
    };
    QString condicao, ordemAntiga, cabeca = t;
    if (w >= 0 && o < 0) {
        condicao = semQuebraFinal(t.mid(w + 6));
        cabeca = t.left(w);
    } else if (o >= 0 && w < 0) {
        ordemAntiga = semQuebraFinal(t.mid(o + 9));
        cabeca = t.left(o);
    } else if (w >= 0 && o >= 0) {
        condicao = t.mid(w + 6, o - (w + 6));
        ordemAntiga = semQuebraFinal(t.mid(o + 9));
        cabeca = t.left(w);
    }
    QString novo = cabeca;
    if (!condicao.trimmed().isEmpty())
        novo += QStringLiteral(" where ") + condicao.trimmed();
    const QString q = ColunaSql(query, fieldName);
    const QString direcao = t.contains(QStringLiteral(" order by ") + q + kOrdemAsc) ? kOrdemDesc : kOrdemAsc;
    if (ordemAntiga != q)
        novo += QStringLiteral(" order by ") + q + direcao;
    novo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    try {
        query->Close();
        query->SQL().SetText(novo);
        query->Params().AssignValues(params);
        query->Open();
    } catch (const std::exception& e) {
        // A lost connection is no fault of the ordering: it is said as it is, the statement put back.
        const bool perdida = ConexaoPerdida(e);
        if (!perdida)
            ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::MsgKind::Error, ui::kOK);
        query->Close();
        query->SQL().SetText(t);
        query->Params().AssignValues(params);
        if (perdida)
            throw;
        query->Open();
        Abort();
    }
}

}  // namespace

void OrdenaPorColuna(TDBGrid& grid, TColumn* column)
{
    if (column)
        ordenaPorCampo(grid.DataSet(), column->FieldName);
}

void OrdenaPorColuna(ui::TDBGrid& grid, ui::TColumn* column)
{
    if (column && grid.DataSource())
        ordenaPorCampo(grid.DataSource()->DataSet(), column->FieldName);
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : TPesquisaBase(owner, ModeloPesquisa{"F_PesquisaGlobal", 426, 336, false, {}, 62, "&Pesquisar", "Pesquisar2", "&Localizar"})
{
    Pesquisar2 = m_item2;
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(62);
    auto* grid = new QGridLayout(Panel1);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(311);
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    m_botaoPesquisa = B_Pesquisa;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(RadioButton1, 0, 1);
    grid->addWidget(RadioButton2, 0, 2);
    grid->addWidget(RadioButton3, 0, 3);
    grid->addWidget(Word_Search, 1, 0, 1, 3);
    grid->addWidget(B_Pesquisa, 1, 3);
    m_layout->addWidget(Panel1);

    DBGrid1 = NovaGrade([this](TColumn* c) { DBGrid1TitleClick(c); });
    AttachPopupMenu(DBGrid1, PopupMenu1);
    AttachPopupMenu(Panel1, PopupMenu2);

    ui::on(B_Pesquisa, &QToolButton::clicked, this, [this](bool) { B_PesquisaClick(B_Pesquisa); });
}

QVariant TF_PesquisaGlobal::Open()
{
    QVariant result;
    const int modal = ShowModal();
    if (modal == ui::mrOk) {
        if (Query->Active() && !Query->IsEmpty()) {
            if (ResultField >= 1 && ResultField <= Query->FieldCount())
                result = Query->Fields(ResultField - 1)->Value();
            Results.clear();
            for (int i = 0; i < Query->FieldCount(); ++i)
                Results << Query->Fields(i)->Value();
        }
    }
    Query->Close();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

void TF_PesquisaGlobal::DefineWordSearch()
{
    const QString w = Word_Search->text().trimmed().toUpper();
    QString valor;
    if (RadioButton2->isChecked())
        valor = w + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        valor = QLatin1Char('%') + w;
    else
        valor = QLatin1Char('%') + w + QLatin1Char('%');
    Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(valor);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*)
{
    Query->Close();
    DefineWordSearch();
    Query->Open();
}

void TF_PesquisaGlobal::FormShow(QObject*)
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->setVisible(true);
        Word_Search->setFocus();
        DefineWordSearch();
    } else {
        Panel1->setVisible(false);
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* column)
{
    OrdenaPorColuna(*DBGrid1, column);
}
