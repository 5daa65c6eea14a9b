// The tab "Objetos de Custo": every active cost object with a check of whether the row's user may
// use it. A check changed is written at once (its own block, committed), the employee stored first
// when new or edited; "Selecionar Todos", "Desmarcar Todos" and "Inverter Seleção" do the same over
// the rows the grid shows (its filter applied), in their order.

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/componentes.h"
#include "platform/core/exceptions.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

// Builds the query, its data source, the button bar and the grid, but opens nothing: the rows come
// when AbreObjetosCusto gives the parameter a value. The query is made first because the data
// source and the grid are tied to it.
void TF_Entidade2_Funcionario::criaObjetosCusto(QWidget* pagina)
{
    // EXISTS gives one row per active cost object whether or not a permission is stored, with
    // PERMITIDO computed as 1 or 0. The description is padded on the left by four spaces a level:
    // 5 characters at level 2 are padded to 5 + 4 * 2 = 13, so 8 spaces lead. SUBSTR cuts the
    // result at 120.
    qryFuncObjCusto = entities::NovaQuery(
        this, "qryFuncObjCusto",
        QStringLiteral(
            "SELECT /*PRG #4375*/ CASE WHEN EXISTS (SELECT 1 FROM TAVRO_GER.OBJETO_CUSTO_FUNCIONARIO P\n"
            "                                        WHERE P.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
            "                                          AND P.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO)\n"
            "                            THEN 1 ELSE 0 END PERMITIDO,\n"
            "       O.CODIGO_OBJETO_CUSTO, O.CLASSIFICACAO,\n"
            "       SUBSTR(LPAD(O.DESCRICAO, CAST(LENGTH(O.DESCRICAO) + 4 * PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL(O.CLASSIFICACAO) AS INTEGER)),\n"
            "              1, 120) DESCRICAO\n"
            "  FROM TAVRO_GER.OBJETO_CUSTO O\n"
            " WHERE O.ATIVO = 1\n"
            " ORDER BY O.CLASSIFICACAO"));
    qryFuncObjCusto->ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetDataType(ftFloat);
    // PERMITIDO is an expression, not a table column, so a posted change to it has to stay in the
    // local row set. The lasting write is made by AdicionaPermissao and RemovePermissao.
    qryFuncObjCusto->SetCachedUpdates(true);
    dsFuncObjCusto = new TDataSource(this);
    dsFuncObjCusto->setObjectName(QStringLiteral("dsFuncObjCusto"));
    dsFuncObjCusto->SetDataSet(qryFuncObjCusto);

    auto* layout = new QVBoxLayout(pagina);
    auto* barra = new QHBoxLayout;
    b_SelecionarTodos =
        entities::NovoBotao(pagina, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"), QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos =
        entities::NovoBotao(pagina, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao =
        entities::NovoBotao(pagina, "b_InverterSelecao", QStringLiteral("Inverter Seleção"), QStringLiteral("Inverter Seleção"));
    for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(new QLabel(QStringLiteral("Filtro"), pagina));
    edtFiltroObjCusto = new QLineEdit(pagina);
    edtFiltroObjCusto->setObjectName(QStringLiteral("edtFiltroObjCusto"));
    barra->addWidget(edtFiltroObjCusto);
    layout->addLayout(barra);
    cxGrid1 = new TDBGrid(pagina);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetDataSource(dsFuncObjCusto);
    TColumn* permitido = cxGrid1->AddColumn(QStringLiteral("PERMITIDO"), QString(), 30);
    permitido->Kind = TColumnKind::ckCheckBox;
    permitido->ImmediatePost = true;
    // The handler gets the value the cell is taking and works on the query's current row, which
    // must therefore be the row of the cell.
    permitido->OnValidate = [this](TColumn*, const QVariant& v) { cxGrid1DBTableView1PERMITIDOPropertiesEditValueChanged(v); };
    // These three columns are read-only, which leaves the check as the one cell a user can change.
    // Captions are read as UTF-8 because they carry accents; the column names are plain ASCII.
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"CODIGO_OBJETO_CUSTO", "Código", 70}, std::tuple{"CLASSIFICACAO", "Classificação", 110},
          std::tuple{"DESCRICAO", "Descrição", 420}})
        cxGrid1->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura)->ReadOnly = true;
    cxGrid1->ColumnsChanged();
    layout->addWidget(cxGrid1, 1);
    ui::on(b_SelecionarTodos, &QToolButton::clicked, this, [this](bool) { b_SelecionarTodosClick(b_SelecionarTodos); });
    ui::on(b_DesmarcarTodos, &QToolButton::clicked, this, [this](bool) { b_DesmarcarTodosClick(b_DesmarcarTodos); });
    ui::on(b_InverterSelecao, &QToolButton::clicked, this, [this](bool) { b_InverterSelecaoClick(b_InverterSelecao); });
    // The filter runs again at each change of the text, without a trip to the database.
    connect(edtFiltroObjCusto, &QLineEdit::textChanged, this, [this](const QString&) { edtFiltroObjCustoChange(); });
}

// Reopens the tab for the current row's code. The filter is applied again afterwards because the
// rows are new while the text in the box may be left from before.
void TF_Entidade2_Funcionario::AbreObjetosCusto()
{
    qryFuncObjCusto->Close();
    qryFuncObjCusto->ParamByName(QStringLiteral("CODIGO_FUNCIONARIO")).SetAsFloat(CodigoFuncionario());
    qryFuncObjCusto->Open();
    edtFiltroObjCustoChange();
}

// Hides grid rows only; the query keeps its full set. That is why PercorreObjetos asks the grid,
// not the query, which rows are shown.
void TF_Entidade2_Funcionario::edtFiltroObjCustoChange()
{
    const QString filtro = edtFiltroObjCusto->text().trimmed();
    for (int linha = 0; linha < cxGrid1->RowCount(); ++linha) {
        // One search covers three columns, joined by spaces so that the end of one does not run
        // into the next. With classification 1.02, description Abate and code 15, typing "aba",
        // "1.02" or "15" finds the row.
        const QString texto = cxGrid1->RowValue(linha, QStringLiteral("CLASSIFICACAO")).toString() + QLatin1Char(' ') +
                              cxGrid1->RowValue(linha, QStringLiteral("DESCRICAO")).toString() + QLatin1Char(' ') +
                              cxGrid1->RowValue(linha, QStringLiteral("CODIGO_OBJETO_CUSTO")).toString();
        // An empty or blank filter shows every row again, since the text was trimmed first.
        cxGrid1->setRowHidden(linha, !filtro.isEmpty() && !texto.contains(filtro, Qt::CaseInsensitive));
    }
}

// The delete and its COMMIT travel in one block, so the change outlives a later cancel on the
// form. A pair that is not stored deletes no row and raises no error.
void TF_Entidade2_Funcionario::RemovePermissao(double objeto, double funcionario)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  DELETE /*PRG #4375*/ FROM tavro_ger.objeto_custo_funcionario\n"
                       "   WHERE codigo_objeto_custo = :codigo_objeto_custo\n"
                       "     AND codigo_funcionario = :codigo_funcionario;\n"
                       "  COMMIT; \n"
                       "END; "));
    q.ParamByName(QStringLiteral("codigo_objeto_custo")).SetAsFloat(objeto);
    q.ParamByName(QStringLiteral("codigo_funcionario")).SetAsFloat(funcionario);
    q.ExecSQL();
}

// Stores the pair under a new number from the sequence. The COMMIT follows the INSERT in the
// block, so a failed insert never reaches it and the error goes to the handlers below.
void TF_Entidade2_Funcionario::AdicionaPermissao(double objeto, double funcionario)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  INSERT /*PRG #4375*/ INTO tavro_ger.objeto_custo_funcionario\n"
                       "    (sequencial_objeto_funcionario, codigo_objeto_custo, codigo_funcionario)\n"
                       "  VALUES\n"
                       "    (nextval('tavro_ger.sq_objeto_funcionario'), :codigo_objeto_custo, :codigo_funcionario);\n"
                       "  COMMIT; \n"
                       "END; "));
    q.ParamByName(QStringLiteral("codigo_objeto_custo")).SetAsFloat(objeto);
    q.ParamByName(QStringLiteral("codigo_funcionario")).SetAsFloat(funcionario);
    try {
        q.ExecSQL();
    } catch (const EDatabaseError& e) {
        // A lost connection is rethrown as it is, keeping its type for the callers; other database
        // errors become a plain Exception with a readable heading.
        if (!e.LostConnection().isEmpty())
            throw;
        // The pair stored meanwhile by another session: named, not the key's text.
        if (e.Constraint() == QLatin1String("TAVRO_GER.UK_OBJETO_CUSTO_FUNCIONARIO_PAR"))
            throw Exception(
                QStringLiteral("Erro ao incluir Objeto de Custo !\rO objeto de custo %1 já está permitido ao funcionário %2.")
                    .arg(QString::number(objeto, 'f', 0), QString::number(funcionario, 'f', 0)));
        // An exception thrown in one handler is not caught by the next handler of the same try, so
        // the heading is never added twice.
        throw Exception(QStringLiteral("Erro ao incluir Objeto de Custo !\r") + QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao incluir Objeto de Custo !\r") + QString::fromUtf8(e.what()));
    }
}

// A permission row carries the employee's code, so a pending edit or a new row goes to GravaDados
// before any permission is written. An empty query gets a row first, which is then handled as an
// edit.
void TF_Entidade2_Funcionario::GaranteFuncionarioGravado()
{
    if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert)
        qryFuncionario->Insert();
    if (EmEdicao())
        GravaDados();
}

void TF_Entidade2_Funcionario::cxGrid1DBTableView1PERMITIDOPropertiesEditValueChanged(const QVariant& valor)
{
    GaranteFuncionarioGravado();
    const double objeto = qryFuncObjCusto->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat();
    // Compared as text: only "1" grants, and anything else, a null value included, removes.
    // CodigoFuncionario is read here, after the store, not before it.
    if (valor.toString() != QLatin1String("1"))
        RemovePermissao(objeto, CodigoFuncionario());
    else
        AdicionaPermissao(objeto, CodigoFuncionario());
}

// Walks the rows the grid shows, in their order: muda(PERMITIDO) tells whether a row changes; a
// changed row is written, its check flipped and posted. inverte skips the code changed last.
void TF_Entidade2_Funcionario::PercorreObjetos(const std::function<bool(int permitido)>& muda, bool inverte)
{
    GaranteFuncionarioGravado();
    const double funcionario = CodigoFuncionario();
    // The codes are collected before the first change, because Locate and Post move the query and
    // the walk must not depend on the grid meanwhile.
    QList<QVariant> codigos;
    for (int linha = 0; linha < cxGrid1->RowCount(); ++linha)
        if (!cxGrid1->isRowHidden(linha))
            codigos << cxGrid1->RowValue(linha, QStringLiteral("CODIGO_OBJETO_CUSTO"));
    double ultimo = 0;
    for (const QVariant& codigo : codigos) {
        // Makes the row current for the field reads and the Edit below; a code no longer found is
        // passed over.
        if (!qryFuncObjCusto->Locate(QStringLiteral("CODIGO_OBJETO_CUSTO"), codigo))
            continue;
        TField* permitido = qryFuncObjCusto->FieldByName(QStringLiteral("PERMITIDO"));
        const double objeto = qryFuncObjCusto->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsFloat();
        // When inverting, a code listed twice in a row would be flipped and flipped back. With 5,
        // 5, 8 the second 5 is skipped, so 5 and 8 each change once.
        if (inverte && objeto == ultimo)
            continue;
        const int atual = permitido->AsInteger();
        if (!muda(atual))
            continue;
        // The database is written before the check. If the write throws, this check stays as it
        // was and the walk ends, while the rows already done stay committed.
        if (atual == 1)
            RemovePermissao(objeto, funcionario);
        else
            AdicionaPermissao(objeto, funcionario);
        qryFuncObjCusto->Edit();
        // The check becomes the opposite of the value read before the write: 1 gives 0, anything
        // else gives 1.
        permitido->SetAsInteger(atual == 1 ? 0 : 1);
        qryFuncObjCusto->Post();
        ultimo = objeto;
    }
}

void TF_Entidade2_Funcionario::b_SelecionarTodosClick(QObject*)
{
    // Rows already at 1 are left out, so no stored pair is inserted a second time.
    PercorreObjetos([](int permitido) { return permitido == 0; }, false);
}

void TF_Entidade2_Funcionario::b_DesmarcarTodosClick(QObject*)
{
    // The mirror case: only rows at 1 are deleted and flipped.
    PercorreObjetos([](int permitido) { return permitido == 1; }, false);
}

void TF_Entidade2_Funcionario::b_InverterSelecaoClick(QObject*)
{
    // Every shown row changes, so nothing in the test itself stops a repeated code; the second
    // argument turns on the skip for that.
    PercorreObjetos([](int) { return true; }, true);
}
