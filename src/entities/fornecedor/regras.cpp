// The supplier row's own rules: the defaults of a new supplier and the ordered table of checks and
// completions before every post.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "entities/kit/verificacoes.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/forms.h"

#include <memory>

using namespace tavro;
using namespace tavro::ui;

namespace {

using Tela = TF_Entidade2_Fornecedor;
using entities::TPadrao;

// Applied by qryFornecedorNewRecord, which runs before the after-insert step. FORMA_CALCULO_DIFAL
// is also in kAposInsercao with the same "U", so a new default has to be changed in both tables.
const TPadrao kNovoRegistro[] = {
    {"TIPO_FORNECEDOR", QStringLiteral("M")},
    {"SITUACAO", QStringLiteral("A")},
    {"TIPO_CONTA", 1},
    {"BALANCO_ATUAL", QStringLiteral("B")},
    {"BALANCO_ULTIMO", QStringLiteral("B")},
    {"BALANCO_PENULTIMO", QStringLiteral("B")},
    {"PRECO_JUSTO", 0},
    {"QUALIDADE", 0},
    {"PONTUALIDADE", 0},
    {"ATENDIMENTO", 0},
    {"FORMA_ENVIO_COTACAO", QStringLiteral("W")},
    {"FORMA_CALCULO_DIFAL", QStringLiteral("U")},
};
const TPadrao kAposInsercao[] = {
    {"SUJEITO_PRAZO_FIXO_VECTO", 0},      {"PREVIDENCIA_SOBRE_RECEITA_BRU", 0},         {"FORMA_LANCAMENTO", QStringLiteral("B")},
    {"LIMINAR_EXCLUIR_ICMS_BASE_PIS", 0}, {"FORMA_CALCULO_DIFAL", QStringLiteral("U")}, {"NATUREZA_ESTABELECIMENTO", 0},
};

// Returns the query already open and owned by the caller, so it closes when the pointer goes out
// of scope. A null parametro means the SQL has no parameter and valor is ignored.
std::unique_ptr<TQuery> Consulta(const QString& sql, const char* parametro, const QVariant& valor)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    if (parametro) {
        TParam& p = q->ParamByName(QString::fromLatin1(parametro));
        // Text is bound as text and anything else as a float. An empty QVariant would become 0
        // here, which is why callers replace a missing code with -1 themselves.
        if (valor.typeId() == QMetaType::QString)
            p.SetAsString(valor.toString());
        else
            p.SetAsFloat(valor.toDouble());
    }
    q->Open();
    return q;
}

bool PaisComRetencao()
{
    // A setting that is not a number converts to 0, so it counts as a country without the
    // retention.
    return GetConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
}

bool Vazio(const Tela& t, const char* coluna)
{
    // A value of spaces only counts as blank here, whereas the checks that use IsNull let it pass
    // as filled.
    return t.Campo(coluna)->AsString().trimmed().isEmpty();
}

bool FormaLancamento(const Tela& t, const char* forma)
{
    // The comparison is exact, without trimming. The deposit checks ask for "D" and the Pix checks
    // for "P", so a new supplier, which starts with "B", goes through none of them.
    return t.Campo("FORMA_LANCAMENTO")->AsString() == QLatin1String(forma);
}

// The last-level accounts of any company with the row's number, the first by its key.
std::unique_ptr<TQuery> ContaDoFornecedor(const Tela& t)
{
    // Each call runs the query again, and up to three steps of the table call it in one post. The
    // fixed order makes them agree: if accounts 15 and 40 share the number, both the active test
    // and the stored key use 15.
    return Consulta(QStringLiteral("SELECT /*PRG # 4371*/ codigo_conta_contabil, ativa FROM TAVRO_FIS.CONTA_CONTABIL\n"
                                   " WHERE Conta = :CONTA AND pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0\n"
                                   " ORDER BY codigo_conta_contabil"),
                    "CONTA", t.Campo("CONTA")->AsString());
}

}  // namespace

QString TF_Entidade2_Fornecedor::RecusaChavePix(Tela& t)
{
    // Returns the reason for refusing the key, or an empty text when the rule accepts it. The last
    // entry of kVerificacoes uses it twice, as the condition and as the source of the message, so
    // it must not change the row.
    return RegraChavePix(t.Campo("TIPO_CHAVE")->AsString(), t.Campo("CHAVE_PIX")->AsString());
}

// The checks and completions before a post, in their order.
const entities::TVerificacao<Tela> TF_Entidade2_Fornecedor::kVerificacoes[] = {
    {"o modelo de arquivo da recepção pelo arquivo do fornecedor",
     [](Tela& t) {
         // In this table a condition that returns true refuses the row with the entry's message.
         // Entries that only complete the row write their fields and return false. Here the form
         // "0" without a file layout is refused; the form "1" is left to the next entry, which
         // asks for the label layout.
         return t.Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->IsNull() &&
                t.Campo("FORMA_RECEPCAO_PROD_MAT")->AsString() == QLatin1String("0");
     },
     {MsgKind::Error,
      "Campo Modelo Arquivo é obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais "
      "\"Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo\"!",
      "DBE_RecModeloArquivoFornecedor",
      false,
      {"tbsRecebimento"}}},
    {"o modelo de etiqueta da recepção pelo código de barras do fornecedor",
     [](Tela& t) {
         return t.Campo("ID_LAYOUT_ETIQUETA_TERCEIROS")->IsNull() &&
                t.Campo("FORMA_RECEPCAO_PROD_MAT")->AsString() == QLatin1String("1");
     },
     {MsgKind::Error,
      "Campo Modelo Etiqueta obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais "
      "\"Recepcionar pela Etiqueta do Fornecedor usando dados do codbar\"!",
      "DBE_RecModeloEtiquetaFornecedor",
      false,
      {"tbsRecebimento"}}},
    {"a conta contábil cadastrada",
     [](Tela& t) { return !t.Campo("CONTA")->IsNull() && ContaDoFornecedor(t)->IsEmpty(); },
     {MsgKind::Error, "Conta Contábil não cadastrada!", "dbeContaContabil"}},
    {"a conta contábil ativa",
     [](Tela& t) {
         // Reads the first row without testing for an empty result, so this entry has to stay
         // after the one that refuses an unregistered account.
         return !t.Campo("CONTA")->IsNull() && ContaDoFornecedor(t)->FieldByName(QStringLiteral("ativa"))->AsInteger() == 0;
     },
     {MsgKind::Error, "Conta Contábil informada está desativada!", "dbeContaContabil"}},
    {"a chave da conta contábil pelo número",
     [](Tela& t) {
         // The number is what counts: the key is derived from it at each post, replacing whatever
         // the row held, and an empty number clears the key. This also relies on the earlier check
         // that the account exists.
         if (t.Campo("CONTA")->IsNull())
             t.Campo("CODIGO_CONTA_CONTABIL")->Clear();
         else
             t.Campo("CODIGO_CONTA_CONTABIL")
                 ->SetValue(ContaDoFornecedor(t)->FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
         return false;
     }},
    {"a chave do histórico pelo código",
     [](Tela& t) {
         auto q = Consulta(
             QStringLiteral("SELECT /*PRG # 4371*/ id_historico FROM TAVRO_FIS.HISTORICO WHERE codigo_historico = :CODIGO"),
             "CODIGO", t.Campo("CODIGO_HISTORICO")->IsNull() ? QVariant(-1.0) : QVariant(t.Campo("CODIGO_HISTORICO")->AsFloat()));
         // An unknown history code does not stop the post; it only leaves ID_HISTORICO empty,
         // unlike an unknown supplier type below.
         if (q->IsEmpty())
             t.Campo("ID_HISTORICO")->Clear();
         else
             t.Campo("ID_HISTORICO")->SetValue(q->Fields(0)->Value());
         return false;
     }},
    {"o tipo de fornecedor, sua chave pelo código",
     [](Tela& t) {
         // The supplier type is optional: a blank code clears the key, so the row does not keep
         // the key of a type that was removed.
         if (Vazio(t, "CODIGO_TIPO_FORNECEDOR")) {
             t.Campo("ID_TIPO_FORNECEDOR")->Clear();
             return false;
         }
         bool numero = false;
         // The code is typed as text but searched as a number. "12" gives 12 with numero true;
         // "12a" gives numero false and is searched as -1, so it ends in the same refusal as a
         // code that does not exist.
         const double codigo = t.Campo("CODIGO_TIPO_FORNECEDOR")->AsString().trimmed().toDouble(&numero);
         auto q = Consulta(QStringLiteral("SELECT /*PRG # 4371*/ ID_TIPO_FORNECEDOR FROM TAVRO_MAT.TIPO_FORNECEDOR\n"
                                          " WHERE CODIGO_TIPO_FORNECEDOR = :CODIGO"),
                           "CODIGO", numero ? codigo : -1.0);
         if (q->IsEmpty())
             return true;
         t.Campo("ID_TIPO_FORNECEDOR")->SetValue(q->Fields(0)->Value());
         return false;
     },
     {MsgKind::Error, "Tipo Fornecedor Inválido !", "DBEdit31"}},
    {"o órgão sanitário do fornecedor de matéria-prima com número de inspeção",
     [](Tela& t) {
         // All three conditions are needed: type "P", an inspection number in SIF and no sanitary
         // body. The same row with SIF blank passes here.
         return t.Campo("TIPO_FORNECEDOR")->AsString().trimmed() == QLatin1String("P") && !Vazio(t, "SIF") &&
                Vazio(t, "ORGAO_SANITARIO");
     },
     {MsgKind::Error,
      "Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!",
      "DBLkpCb_OrgaoSanitario",
      false,
      {"tbsRecebimento"}}},
    {"nenhum órgão sanitário sem número de inspeção",
     [](Tela& t) {
         // The reverse case is corrected without a message and for suppliers of any type: with no
         // inspection number the sanitary body is cleared. The order of the two entries does not
         // matter, since one needs SIF filled and the other needs it blank.
         if (Vazio(t, "SIF") && !Vazio(t, "ORGAO_SANITARIO"))
             t.Campo("ORGAO_SANITARIO")->Clear();
         return false;
     }},
    {"o banco do depósito",
     [](Tela& t) { return FormaLancamento(t, "D") && Vazio(t, "CODIGO_BANCO"); },
     {MsgKind::Error, "Atenção! É obrigatório informar o Banco! Por favor, verifique!!", "dbeBanco", false, {"tsInformacoes"}}},
    {"a agência do depósito",
     [](Tela& t) { return FormaLancamento(t, "D") && Vazio(t, "CODIGO_AGENCIA"); },
     {MsgKind::Error,
      "Atenção! É obrigatório informar a Agência! Por favor, verifique!!",
      "dbeAgencia",
      false,
      {"tsInformacoes"}}},
    {"a conta do depósito",
     [](Tela& t) { return FormaLancamento(t, "D") && Vazio(t, "CONTA_CORRENTE_FORNECEDOR"); },
     {MsgKind::Error, "Atenção! É obrigatório informar a Conta! Por favor, verifique!!", "dbeConta", false, {"tsInformacoes"}}},
    {"o tipo da chave Pix",
     [](Tela& t) { return FormaLancamento(t, "P") && Vazio(t, "TIPO_CHAVE"); },
     {MsgKind::Error,
      "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!",
      "rdgTipoChavePix",
      false,
      {"tsInformacoes"}}},
    {"a chave Pix",
     [](Tela& t) { return FormaLancamento(t, "P") && Vazio(t, "CHAVE_PIX"); },
     {MsgKind::Error,
      "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!",
      "memChavePix",
      false,
      {"tsInformacoes"}}},
    {"a chave Pix pela regra do seu tipo",
     [](Tela& t) { return FormaLancamento(t, "P") && !RecusaChavePix(t).isEmpty(); },
     {MsgKind::Error},
     RecusaChavePix},
};

void TF_Entidade2_Fornecedor::qryFornecedorNewRecord(TDataSet*)
{
    entities::AplicaPadroes(qryFornecedor, kNovoRegistro);
    // Only the positive case is written here; qryFornecedorAfterInsert runs later and sets the
    // column to 1 or 0 in either case.
    if (PaisComRetencao())
        Campo("SUJEITO_RETENCAO_IVA")->SetAsInteger(1);
}

void TF_Entidade2_Fornecedor::qryFornecedorAfterInsert(TDataSet*)
{
    // The configured ledger account, when there is one.
    auto conta = Consulta(
        QStringLiteral("SELECT /*PRG # 4371*/ C.CODIGO_CONTA_CONTABIL, C.CONTA, C.DESCRICAO\n"
                       "  FROM TAVRO_FIS.CONTA_CONTABIL C\n"
                       " WHERE C.CODIGO_CONTA_CONTABIL = (SELECT conta_contabil_default_fornec FROM TAVRO.CONFIG_TAVRO LIMIT 1)"),
        nullptr, {});
    // With no default account configured the subquery yields null, the comparison matches nothing
    // and the three fields stay as they were.
    if (!conta->IsEmpty()) {
        // CONTA has to be filled together with the key: the completion before the post looks the
        // key up by this number and would clear a key that came without one.
        Campo("CONTA")->SetValue(conta->FieldByName(QStringLiteral("CONTA"))->Value());
        Campo("CODIGO_CONTA_CONTABIL")->SetValue(conta->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
        Campo("DESCRICAO_CONTA")->SetValue(conta->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    }
    Campo("SUJEITO_RETENCAO_IVA")->SetAsInteger(PaisComRetencao() ? 1 : 0);
    entities::AplicaPadroes(qryFornecedor, kAposInsercao);
}

void TF_Entidade2_Fornecedor::qryFornecedorBeforePost(TDataSet*)
{
    // The table runs before the post because its completions write into the row, which is possible
    // only while the row is still being edited, and the values they set are then saved with it.
    entities::Verifica<Tela>(*this, kVerificacoes);
}
