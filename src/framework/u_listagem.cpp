#include "framework/u_listagem.h"

#include "framework/db_grid.h"
#include "platform/db/dataset.h"
#include "platform/ui/dbgrid.h"

using namespace tavro;

namespace {
constexpr int kDeslocamentoRodape = 328;

bool alinhaDireitaNumerico(const TField* field)
{
    if (!field)
        return false;
    switch (field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftLargeint: return true;
    default: return false;
    }
}

bool alinhaDireitaVisao(const TField* field)
{
    if (!field)
        return false;
    switch (field->DataType()) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftDateTime:
    case ftDate:
    case ftTime: return true;
    default: return alinhaDireitaNumerico(field);
    }
}

TField* campoDe(TDataSet* dataSet, const QString& name)
{
    return dataSet && dataSet->Active() ? dataSet->FindField(name) : nullptr;
}

void colunasDaVisao(TRelatorioBase& report, ui::TDBGrid* view, bool visiveis)
{
    TDataSet* dataSet = view && view->DataSource() ? view->DataSource()->DataSet() : nullptr;
    report.DataSet = dataSet;
    if (!dataSet)
        return;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        ui::TColumn* c = view->Columns(i);
        if (visiveis && !c->Visible)
            continue;
        const Qt::Alignment a = alinhaDireitaVisao(campoDe(dataSet, c->FieldName)) ? Qt::AlignRight : Qt::AlignLeft;
        AdicionaColunaListagem(report, c->Title.isEmpty() ? c->FieldName : c->Title, c->FieldName, c->Width, a, a);
    }
}

Qt::Alignment horizontal(Qt::Alignment a)
{
    return a & Qt::AlignHorizontal_Mask ? a & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
}
}  // namespace

bool AdicionaColunaListagem(TRelatorioBase& report, const QString& caption, const QString& fieldName, int width,
                            Qt::Alignment titleAlignment, Qt::Alignment dataAlignment)
{
    int left = 1;
    for (const TPrintable& p : report.ColumnHeaderBand1)
        left = std::max(left, p.Left + p.Width + 10);
    if (left + width > report.BandWidth() && !report.Landscape) {
        report.Landscape = true;
        for (int* x : {&report.QRLabel5Left, &report.QRSysData1Left, &report.QRLabel6Left, &report.QRSysData2Left}) {
            if (*x >= 0)
                *x += kDeslocamentoRodape;
        }
    }
    if (left + width > report.BandWidth())
        return false;
    report.ColumnHeaderBand1 << TPrintable{caption, QString(), left, width, titleAlignment, true};
    report.DetailBand1 << TPrintable{QString(), fieldName, left, width, dataAlignment, false};
    return true;
}

TF_Listagem::TF_Listagem(QObject* owner) : TF_Relatorio_Default(owner)
{
    setObjectName(QStringLiteral("F_Listagem"));
    HeaderHeight = 49;
    QRImage1Height = 41;
    QRShapeHeaderLine = false;
    ColumnHeaderHeight = 18;
    DetailHeight = 14;
    QRLabel4Left = -2;
    QRLabel5Left = 435;
    QRSysData1Left = 496;
    QRLabel6Left = 624;
    QRSysData2Left = 676;
}

void TF_Listagem::CriaRelatorio(framework::TDBGrid* Grid)
{
    DataSet = Grid ? Grid->DataSet() : nullptr;
    if (!DataSet)
        return;
    for (int i = 0; i < Grid->ColumnCount(); ++i) {
        framework::TColumn* c = Grid->Columns(i);
        if (!c->Visible)
            continue;
        AdicionaColunaListagem(*this, c->Caption(), c->FieldName, c->Width, horizontal(c->TitleAlignment),
                               horizontal(c->Alignment));
    }
}

TF_Listagem5::TF_Listagem5(QObject* owner) : TF_Relatorio_Default5(owner)
{
    setObjectName(QStringLiteral("F_Listagem5"));
    HeaderHeight = 66;
    TitleTop = 40;
    QRImage1Height = 61;
    QRShapeHeaderLine = false;
    ColumnHeaderHeight = 20;
    DetailHeight = 17;
    QRLabel5Left = 393;
    QRSysData1Left = 451;
}

void TF_Listagem5::CriaRelatorio(framework::TDBGrid* Grid)
{
    DataSet = Grid ? Grid->DataSet() : nullptr;
    if (!DataSet)
        return;
    for (int i = 0; i < Grid->ColumnCount(); ++i) {
        framework::TColumn* c = Grid->Columns(i);
        const Qt::Alignment a = alinhaDireitaNumerico(c->Field()) ? Qt::AlignRight : Qt::AlignLeft;
        AdicionaColunaListagem(*this, c->Caption(), c->FieldName, c->Width, a, a);
    }
}

void TF_Listagem5::CriaRelatorio(ui::TDBGrid* cxGridTV)
{
    colunasDaVisao(*this, cxGridTV, false);
}

void TF_Listagem5::CriaRelatorioBanded(ui::TDBGrid* cxGridBDTV)
{
    colunasDaVisao(*this, cxGridBDTV, true);
}
