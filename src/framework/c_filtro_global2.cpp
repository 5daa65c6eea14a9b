#include "framework/c_filtro_global2.h"

#include "frame/u_tavro.h"
#include "framework/fw_controls.h"
#include "framework/sql_markers.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbgrid.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::framework;

QString NomeParametroFiltro(int n)
{
    return QStringLiteral("FILTRO_%1").arg(n);
}

QStringList TF_FiltroGlobal2::Operadores()
{
    return {QStringLiteral("CONTENDO"),    QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),   QStringLiteral("ENTRE"),
            QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),  QStringLiteral("INICIADO"),    QStringLiteral("MAIOR"),
            QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"),  QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
}

void PreparaTabelaCriterio(TQuery* query, TUpdateSQL* update)
{
    query->SetDatabaseName(QStringLiteral("Data_base"));
    query->SetCachedUpdates(true);
    update->ModifySQL().SetText(QStringLiteral("/* inserido para permitir alterar */"));
    update->InsertSQL().SetText(QStringLiteral("/* inserido para permitir inserir */"));
    update->DeleteSQL().SetText(QStringLiteral("/* inserido para permitir excluir */"));
    query->SetUpdateObject(update);
    query->SQL().SetText(
        QStringLiteral("select  rpad(' ',2)::varchar(2) conector, \n"
                       "           rpad(' ',30)::varchar(30) campo,\n"
                       "           rpad(' ',15)::varchar(15) operador,\n"
                       "           rpad(' ',40)::varchar(40) valor1,\n"
                       "           rpad(' ',40)::varchar(40) valor2\n"
                       "    from dual\n"
                       "where 1 = 0"));
}

void CopiaRegistros(TDataSet* dest, TDataSet* source)
{
    dest->Close();
    dest->Open();
    if (!source->Active())
        return;
    source->First();
    while (!source->Eof()) {
        dest->Append();
        for (int i = 0; i < source->FieldCount() && i < dest->FieldCount(); ++i)
            dest->Fields(i)->SetValue(source->Fields(i)->Value());
        dest->Post();
        source->Next();
    }
}

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : TForm(owner)
{
    QVBoxLayout* layout = PreparaForm(this, "F_FiltroGlobal2", QStringLiteral("Filtro"), 602, 309);
    QWidget* toolBar = NovoPainelToolBar(this, layout);
    B_OK = NovoSpeedButton(toolBar, "B_OK", QStringLiteral("&OK"));
    B_Cancela = NovoSpeedButton(toolBar, "B_Cancela", QStringLiteral("&Cancela"));
    FechaToolBar(toolBar);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("Panel2"));
    auto* h = new QHBoxLayout(header);
    h->addWidget(new QLabel(QStringLiteral("Critério de Seleção"), header));
    h->addStretch(1);
    Inserir = new QToolButton(header);
    Inserir->setObjectName(QStringLiteral("DBNavigator1_Insert"));
    Inserir->setText(QStringLiteral("+"));
    Excluir = new QToolButton(header);
    Excluir->setObjectName(QStringLiteral("DBNavigator1_Delete"));
    Excluir->setText(QStringLiteral("-"));
    h->addWidget(Inserir);
    h->addWidget(Excluir);
    layout->addWidget(header);

    Q_Criterio = new TQuery(this);
    Q_Criterio->SetName(QStringLiteral("Q_Criterio"));
    Upd_Criterio = new TUpdateSQL(this);
    PreparaTabelaCriterio(Q_Criterio, Upd_Criterio);
    Q_Criterio->AfterInsert = [this](TDataSet* ds) { Q_CriterioAfterInsert(ds); };
    DS_Criterio = new TDataSource(this);
    DS_Criterio->SetDataSet(Q_Criterio);
    QryTeste = new TQuery(this);
    QryTeste->SetDatabaseName(QStringLiteral("Data_Base"));
    DBCtrlGrid1 = new ui::TDBGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    ui::TColumn* conector = DBCtrlGrid1->AddColumn(QStringLiteral("CONECTOR"), QString(), 50);
    conector->Kind = ui::TColumnKind::ckComboBox;
    conector->Items = QStringList{QStringLiteral("E"), QStringLiteral("OU")};
    DBCtrlGrid1->AddColumn(QStringLiteral("CAMPO"), QStringLiteral("Campo"), 180)->Kind = ui::TColumnKind::ckComboBox;
    ui::TColumn* operador = DBCtrlGrid1->AddColumn(QStringLiteral("OPERADOR"), QStringLiteral("Operador"), 110);
    operador->Kind = ui::TColumnKind::ckComboBox;
    operador->Items = Operadores();
    // The values follow the operator: none for NULO, the second one only for ENTRE.
    DBCtrlGrid1->AddColumn(QStringLiteral("VALOR1"), QStringLiteral("Valor"), 130)->OnValidate = [this](ui::TColumn*,
                                                                                                        const QVariant&) {
        if (Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed() == QLatin1String("NULO"))
            Abort();
    };
    DBCtrlGrid1->AddColumn(QStringLiteral("VALOR2"), QString(), 130)->OnValidate = [this](ui::TColumn*, const QVariant&) {
        if (Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed() != QLatin1String("ENTRE"))
            Abort();
    };
    DBCtrlGrid1->ColumnsChanged();
    DBCtrlGrid1->SetDataSource(DS_Criterio);
    layout->addWidget(DBCtrlGrid1, 1);

    ui::on(B_OK, &QToolButton::clicked, this, [this](bool) { B_OK1Click(B_OK); });
    ui::on(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_Cancela1Click(B_Cancela); });
    ui::on(Inserir, &QToolButton::clicked, this, [this](bool) { Q_Criterio->Append(); });
    ui::on(Excluir, &QToolButton::clicked, this, [this](bool) {
        if (!Q_Criterio->IsEmpty())
            Q_Criterio->Delete();
    });
    DS_Criterio->OnDataChange = [this](TDataSource*, TField* field) {
        if (field && field->FieldName() == QLatin1String("OPERADOR"))
            ui::guard(this, [&] { DBComboBox2Change(this); });
    };
}

void TF_FiltroGlobal2::B_OK1Click(QObject*)
{
    if (Q_Criterio->Active())
        Q_Criterio->CheckBrowseMode();
    SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(QObject*)
{
    SetModalResult(ui::mrCancel);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(TDataSet* ds)
{
    ds->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    ds->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
    if (ds->FieldByName(QStringLiteral("CAMPO"))->AsString().trimmed().isEmpty())
        ds->FieldByName(QStringLiteral("CAMPO"))->SetAsString(CampoDefault);
}

void TF_FiltroGlobal2::DBComboBox2Change(QObject*)
{
    if (!Q_Criterio->Editing())
        return;
    const QString op = Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed();
    if (op == QLatin1String("NULO"))
        Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->Clear();
    if (op != QLatin1String("ENTRE"))
        Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->Clear();
}

void TF_FiltroGlobal2::MontaCriterio(TQuery& mTable, TStrings& sql, TParams& valores)
{
    int n = 0;
    auto bind = [&](TField* column, const QString& text) {
        TParam& p = valores.CreateParam(ftUnknown, NomeParametroFiltro(++n));
        if (column && column->ClassName() == QLatin1String("TDateTimeField")) {
            const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
            if (!date.isValid()) {
                ui::MessageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), ui::MsgKind::Error, ui::kOK);
                Abort();
            }
            p.SetAsDate(date);
        } else if (column && column->IsNumeric()) {
            bool ok = false;
            const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            ok ? p.SetAsFloat(v) : p.SetAsString(text);
        } else {
            p.SetAsString(text);
        }
        return QLatin1Char(':') + p.Name();
    };
    bool first = true;
    Q_Criterio->First();
    while (!Q_Criterio->Eof()) {
        if (first) {
            sql.Add(kMarcadorWhere);
            sql.Add(QStringLiteral("WHERE "));
        }
        const QString conector = Q_Criterio->FieldByName(QStringLiteral("CONECTOR"))->AsString().trimmed();
        const QString campo = Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->AsString().trimmed();
        const QString operador = Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString().trimmed();
        const QString v1 = Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString().trimmed();
        const QString v2 = Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->AsString().trimmed();
        TField* column = mTable.FindField(campo);
        QString coluna = ColunaSql(&mTable, campo);
        QString op, valor;
        if (operador == QLatin1String("ENTRE")) {
            op = QStringLiteral("BETWEEN");
            valor = bind(column, v1) + QStringLiteral(" AND ") + bind(column, v2);
        } else if (operador == QLatin1String("INICIADO") || operador == QLatin1String("FINALIZADO") ||
                   operador == QLatin1String("CONTENDO")) {
            op = QStringLiteral("LIKE");
            coluna += QStringLiteral("::text");
            const QString pattern = operador == QLatin1String("INICIADO")     ? v1 + QLatin1Char('%')
                                    : operador == QLatin1String("FINALIZADO") ? QLatin1Char('%') + v1
                                                                              : QLatin1Char('%') + v1 + QLatin1Char('%');
            valor = bind(nullptr, pattern);
        } else if (operador == QLatin1String("NULO")) {
            op = QStringLiteral("IS NULL");
        } else if (operador == QLatin1String("DENTRO")) {
            op = QStringLiteral("IN");
            QStringList items;
            for (const QString& item : v1.split(QLatin1Char(',')))
                items << bind(column, item.trimmed());
            valor = QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else {
            static const QHash<QString, QString> ops = {
                {QStringLiteral("IGUAL"), QStringLiteral("=")},        {QStringLiteral("MAIOR"), QStringLiteral(">")},
                {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")}, {QStringLiteral("MENOR"), QStringLiteral("<")},
                {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")}, {QStringLiteral("DIFERENTE"), QStringLiteral("<>")}};
            op = ops.value(operador, QStringLiteral("="));
            valor = bind(column, v1);
        }
        const QString con = first ? QString() : conector == QLatin1String("OU") ? QStringLiteral("OR") : QStringLiteral("AND");
        sql.Add(con + QStringLiteral("  ") + coluna + QLatin1Char(' ') + op + QLatin1Char(' ') + valor);
        first = false;
        Q_Criterio->Next();
    }
}

bool TF_FiltroGlobal2::TestaCriterio(const TStrings& sql, const TParams& valores, bool comCriterio)
{
    QryTeste->Close();
    TStrings teste = sql;
    teste.Add(comCriterio ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
    bool passed = false;
    try {
        QryTeste->SQL().Assign(teste);
        QryTeste->Params().AssignValues(ParametersValues);
        QryTeste->Params().AssignValues(valores);
        QryTeste->Open();
        passed = true;
    } catch (const std::exception& e) {
        // A lost connection is no fault of the criterion.
        if (ConexaoPerdida(e)) {
            QryTeste->Close();
            throw;
        }
    }
    QryTeste->Close();
    return passed;
}

void TF_FiltroGlobal2::Filtro(TQuery& MTable)
{
    DBComboBox1 = MTable.FieldNames();
    DBCtrlGrid1->Columns(1)->Items = DBComboBox1;
    DBCtrlGrid1->ColumnsChanged();
    CampoDefault = MTable.FieldCount() > 0 ? MTable.Fields(0)->FieldName() : QString();
    ParametersValues = MTable.Params();
    TStrings s = MTable.SQL();
    if (!Q_Criterio->Active())
        Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;
    struct Clear {
        TParams& p;
        ~Clear() { p.Clear(); }
    } clear{ParametersValues};
    if (ShowModal() != ui::mrOk)
        return;
    TStrings t;
    const int w = LinhaMarcador(s, kMarcadorWhere);
    const int o = LinhaMarcador(s, kMarcadorOrderBy);
    if (o >= 0)
        s.MoveTail(o, t);
    if (w >= 0) {
        while (s.Count() > w)
            s.Delete(s.Count() - 1);
    }
    TParams valores;
    MontaCriterio(MTable, s, valores);
    if (!TestaCriterio(s, valores, !Q_Criterio->IsEmpty())) {
        ui::MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), ui::MsgKind::Error, ui::kOK);
        return;
    }
    s.AddStrings(t);
    MTable.Close();
    MTable.SQL().Assign(s);
    MTable.Params().AssignValues(ParametersValues);
    MTable.Params().AssignValues(valores);
    MTable.Open();
    OK = true;
}
