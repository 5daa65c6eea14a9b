/*
 * Builds the staff-row query for the employee and third-party screens, wires its events to the
 * screen's handlers and supplies the rules a screen can run on a row. CriaDadosPessoal has to run
 * before the public pointers are used, since they are null until then. From there a post passes
 * through the screen's BeforePost handler, then qryFuncionarioAfterPost applies and commits it,
 * and a row the database refuses reaches OnUpdateError. The kind given to the constructor picks
 * the row type and the checks. The rule functions share no state with the class: they work on the
 * dataset passed in, and some also query the database.
 */
#include "entities/papeis/dados_pessoal.h"

#include "entities/componentes.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dialogs.h"

#include <utility>

namespace tavro::entities {

using namespace tavro::ui;

// A kind other than Funcionario takes the third party's role; m_pessoal keeps the kind for the
// later filter, update object and error handler.
TDadosPessoal::TDadosPessoal(QWidget* owner, TPessoal pessoal)
    : TTelaPapel(owner, pessoal == TPessoal::Funcionario ? Papel::Funcionario : Papel::Terceiro), m_pessoal(pessoal)
{
}

TDadosPessoal::~TDadosPessoal()
{
    // The pointers are still null when CriaDadosPessoal never ran. The handlers call virtual
    // methods through this, and by now the derived screen's part is destroyed, so an event fired
    // while the objects are freed would land on a pure virtual.
    if (dsFuncionario) {
        dsFuncionario->OnDataChange = nullptr;
        dsFuncionario->OnStateChange = nullptr;
    }
    // OnUpdateError can stay set: it captures the kind by value and not this.
    if (qryFuncionario) {
        qryFuncionario->AfterInsert = nullptr;
        qryFuncionario->BeforePost = nullptr;
        qryFuncionario->AfterPost = nullptr;
    }
}

void TDadosPessoal::qryFuncionarioAfterPost(TDataSet*)
{
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    // A transaction that is already open is joined, and the commit at the end closes it too, so
    // whatever was pending in it is stored together with this row.
    if (!db->InTransaction())
        db->StartTransaction();
    try {
        qryFuncionario->ApplyUpdates();
        qryFuncionario->CommitUpdates();
    } catch (...) {
        // Rolls back only while a transaction is still open, then rethrows so that the code that
        // posted learns of the failure.
        if (db->InTransaction())
            db->Rollback();
        throw;
    }
    db->Commit();
}

namespace {

// The staff row of another entity holding the row's numeric reference, as "code - name"; empty when
// none does or the reference is empty.
QString TitularReferencia(TDataSet* funcionario, TPessoal pessoal)
{
    TField* referencia = funcionario->FieldByName(QStringLiteral("REFERENCIA_NUMERICA"));
    // The employee checks no empty reference; the third party looks an empty one up as 0.
    if (referencia->IsNull() && pessoal == TPessoal::Funcionario)
        return {};
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG #4375*/ t.codigo_funcionario, t.nome FROM TAVRO_RH.FUNCIONARIO t\n"
                       " WHERE t.referencia_numerica = :referencia AND t.id_entidade <> :id_entidade"));
    q.ParamByName(QStringLiteral("referencia")).SetValue(referencia->IsNull() ? QVariant(0) : referencia->Value());
    // Rows of the same entity are left out, so one entity may repeat its reference on several
    // staff rows.
    q.ParamByName(QStringLiteral("id_entidade")).SetValue(funcionario->FieldByName(QStringLiteral("ID_ENTIDADE"))->Value());
    q.Open();
    if (q.IsEmpty())
        return {};
    // Code 12 and name ANA give "12 - ANA". The separator keeps the text non-empty for a found
    // row, which is what ReferenciaAlheia tests. With several holders the first row returned is
    // named, in no fixed order.
    return q.Fields(0)->AsString() + QStringLiteral(" - ") + q.Fields(1)->AsString();
}

}  // namespace

bool ReferenciaAlheia(TDataSet* funcionario, TPessoal pessoal)
{
    return !TitularReferencia(funcionario, pessoal).isEmpty();
}

QString MensagemReferenciaAlheia(TDataSet* funcionario, TPessoal pessoal)
{
    // Looks the holder up again instead of reusing the check's result, so the name is blank if
    // that row has gone in between.
    return QStringLiteral("A Referência Numérica ") +
           funcionario->FieldByName(QStringLiteral("REFERENCIA_NUMERICA"))->AsString() +
           QStringLiteral(" ,  já está cadastrada para o funcionário: ") + TitularReferencia(funcionario, pessoal) +
           QStringLiteral("!");
}

bool JaEmpregado(TDataSet* funcionario, TPessoal pessoal)
{
    auto campo = [funcionario](const char* nome) { return funcionario->FieldByName(QString::fromLatin1(nome)); };
    // An existing row under edit would find itself in the table, so only an insert is checked.
    if (funcionario->State() != dsInsert)
        return false;
    // The employee's query counts a row whatever its situacao, so one with 'D' still blocks a new
    // one of the same tipo. The third party's skips 'TR' rows and those with 'D'. Both select the
    // constant 1, so a non-null value means a row was found.
    const QVariant empregado =
        pessoal == TPessoal::Funcionario
            ? PrimeiroValor(
                  QStringLiteral("SELECT /*PRG #4375*/ 1 FROM TAVRO_RH.FUNCIONARIO\n"
                                 " WHERE id_entidade = :id_entidade AND codigo_empresa = :codigo_empresa AND tipo = :tipo"),
                  {{QStringLiteral("id_entidade"), campo("ID_ENTIDADE")->Value()},
                   {QStringLiteral("codigo_empresa"), campo("CODIGO_EMPRESA")->Value()},
                   {QStringLiteral("tipo"), campo("TIPO")->AsString()}})
            : PrimeiroValor(QStringLiteral("SELECT /*PRG #4375*/ 1 FROM TAVRO_RH.FUNCIONARIO t\n"
                                           " WHERE id_entidade = :id_entidade\n"
                                           "   AND codigo_empresa = :codigo_empresa\n"
                                           "   AND tipo <> 'TR'\n"
                                           "   AND situacao <> 'D'"),
                            {{QStringLiteral("id_entidade"), campo("ID_ENTIDADE")->AsFloat()},
                             {QStringLiteral("codigo_empresa"), campo("CODIGO_EMPRESA")->AsFloat()}});
    return !empregado.isNull();
}

QString MensagemJaEmpregado(TDataSet* funcionario)
{
    auto campo = [funcionario](const char* nome) { return funcionario->FieldByName(QString::fromLatin1(nome))->AsString(); };
    return QStringLiteral("O Funcionário: ") + campo("CODIGO_FUNCIONARIO") + QStringLiteral(" - ") + campo("NOME") +
           QStringLiteral(" já cadastrado para empresa ") + campo("CODIGO_EMPRESA") + QStringLiteral(" - ") +
           campo("RAZAO_SOCIAL_EMPRESA") + QStringLiteral("!");
}

void LimpaPermissoesDependentes(TDataSet* funcionario)
{
    // Each pair is the governing permission, then the one it governs. No governed column governs
    // another pair, so the order of the pairs does not matter.
    static const std::pair<const char*, const char*> dependentes[] = {
        {"PERMITE_ESTORNAR_PRODUCAO", "ESTORNAR_PRODUCAO_LEITOR"},
        {"PERMITE_ESTORNAR_PRODUCAO", "ESTORNAR_PRODUCAO_MANUAL"},
        {"PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO"},
        {"PESO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO"},
        {"PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE"},
    };
    for (const auto& [mestre, dependente] : dependentes)
        if (funcionario->FieldByName(QString::fromLatin1(mestre))->AsInteger() == 0)
            funcionario->FieldByName(QString::fromLatin1(dependente))->SetAsInteger(0);
}

bool SemTipoDeficiencia(TDataSet* funcionario)
{
    const int deficiente = funcionario->FieldByName(QStringLiteral("DEFICIENTE_FISICO"))->AsInteger();
    TField* tipo = funcionario->FieldByName(QStringLiteral("TIPO_DEFICIENCIA"));
    // The check also changes the row: with 0 the kind is cleared and the row accepted. With 1 and
    // no kind it is refused; any other value passes with the kind untouched.
    if (deficiente == 0)
        tipo->Clear();
    return deficiente == 1 && tipo->IsNull();
}

void CopiaCancelaOrdemGado(TDataSet* funcionario)
{
    TField* cancela = funcionario->FieldByName(QStringLiteral("CANCELAR_ORDEM_COMPRA_GADO"));
    // A value already set is kept, 0 included; only null is filled.
    if (cancela->IsNull())
        cancela->SetValue(funcionario->FieldByName(QStringLiteral("CANCELAR_OC_GADO"))->Value());
}

namespace {

// The staff row's columns as "F.*" gives them, each binary one (the portrait, the signature) a null
// of its name: a picture is read by the row's code when it is shown, and only within the limit of
// the staff files, so a row with a picture too large to read still opens.
QString ColunasSemImagens()
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // Columns id, foto (bytea) and nome would give "F.id, CAST(NULL AS BYTEA) foto, F.nome".
    // Ordering by ATTNUM keeps the table's order, ATTNUM > 0 drops system columns, and quote_ident
    // keeps unusual names valid. A column added to the table appears without a change here.
    q.SQL().SetText(QStringLiteral(
        "SELECT string_agg(CASE WHEN A.ATTTYPID = CAST('bytea' AS REGTYPE) THEN 'CAST(NULL AS BYTEA) ' ELSE 'F.' END ||\n"
        "                  quote_ident(A.ATTNAME), ', ' ORDER BY A.ATTNUM) COLUNAS\n"
        "  FROM PG_CATALOG.PG_ATTRIBUTE A\n"
        " WHERE A.ATTRELID = CAST('tavro_rh.funcionario' AS REGCLASS) AND A.ATTNUM > 0 AND NOT A.ATTISDROPPED"));
    q.Open();
    return q.Fields(0)->AsString();
}

}  // namespace

void TDadosPessoal::CriaDadosPessoal(const QString& selecao, const QString& tag)
{
    const bool funcionario = m_pessoal == TPessoal::Funcionario;
    // A CODIGO_RE of 0 compares the column with itself and so lets every non-null code through,
    // while 15 keeps only 15; a null parameter matches nothing. The four texts go in with one arg
    // call, so a percent sign inside one is not taken for another marker. PostgreSQL sorts nulls
    // first in descending order, so rows without DATA_DEMISSAO lead.
    const QString sql =
        (selecao +
         QStringLiteral(
             " WHERE F.ID_ENTIDADE = :ID_ENTIDADE\n"
             "   AND F.CODIGO_RE = CASE CAST(:CODIGO_RE AS NUMERIC) WHEN 0 THEN F.CODIGO_RE ELSE CAST(:CODIGO_RE AS NUMERIC) END\n"
             "   AND F.CODIGO_EMPRESA = CASE CAST(:CODIGO_EMPRESA AS NUMERIC) WHEN 0 THEN F.CODIGO_EMPRESA ELSE CAST(:CODIGO_EMPRESA AS NUMERIC) END\n"
             "   AND F.TIPO = '%3'\n"
             " ORDER BY DATA_DEMISSAO DESC"))
            .arg(ColunasDescricaoFuncionario(), JuncoesDescricaoFuncionario(),
                 funcionario ? QStringLiteral("PR") : QStringLiteral("TR"), ColunasSemImagens());
    CriaPapel({"qryFuncionario", sql, "usqlFuncionario", "dsFuncionario", tag});
    // CriaPapel makes the objects, so these pointers can be taken only after it, and the wiring
    // below depends on them.
    qryFuncionario = QueryPapel();
    usqlFuncionario = UpdatePapel();
    dsFuncionario = FontePapel();
    for (const char* p : {"ID_ENTIDADE", "CODIGO_RE", "CODIGO_EMPRESA"})
        qryFuncionario->ParamByName(QString::fromLatin1(p)).SetDataType(ftFloat);
    MontaAtualizacao(usqlFuncionario, m_pessoal, tag);
    qryFuncionario->AfterInsert = [this](TDataSet* d) { qryFuncionarioAfterInsert(d); };
    qryFuncionario->BeforePost = [this](TDataSet* d) { qryFuncionarioBeforePost(d); };
    qryFuncionario->AfterPost = [this](TDataSet* d) { qryFuncionarioAfterPost(d); };
    // The abort is set before any message, so both paths end the same way. The reference message
    // needs the named constraint and a holder that is still found; otherwise the database's own
    // text is shown.
    qryFuncionario->OnUpdateError = [pessoal = m_pessoal](TDataSet* d, EDatabaseError& e, TUpdateKind, TUpdateAction& action) {
        action = uaAbort;
        // A racing save stored the reference for another entity after the check before post.
        if (e.Constraint() == QLatin1String("TAVRO_RH.EX_FUNCIONARIO_REFERENCIA_NUMERICA") && ReferenciaAlheia(d, pessoal)) {
            MessageDlg(MensagemReferenciaAlheia(d, pessoal), MsgKind::Information, kOK);
            return;
        }
        MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + QString::fromUtf8(e.what()), MsgKind::Error, kOK);
    };
    // Data and state changes share one handler, which gets neither the field nor the source and
    // has to read the current state itself.
    dsFuncionario->OnDataChange = [this](TDataSource*, TField*) { dsFuncionarioDataChange(); };
    dsFuncionario->OnStateChange = [this](TDataSource*) { dsFuncionarioDataChange(); };

    // A fixed list, with no table behind it; its numbers are the values TIPO_DEFICIENCIA can be
    // matched against.
    qryTipoDeficiencia =
        NovaQuery(this, "qryTipoDeficiencia",
                  QStringLiteral("SELECT /*PRG #4375*/ 1 TIPO_DEFICIENCIA, 'Fisíca' DESCRICAO FROM DUAL UNION ALL\n"
                                 "SELECT 2, 'Auditiva' FROM DUAL UNION ALL\n"
                                 "SELECT 3, 'Visual' FROM DUAL UNION ALL\n"
                                 "SELECT 4, 'Mental' FROM DUAL UNION ALL\n"
                                 "SELECT 5, 'Múltipla' FROM DUAL UNION ALL\n"
                                 "SELECT 6, 'Reabilitado' FROM DUAL"));
}

}  // namespace tavro::entities
