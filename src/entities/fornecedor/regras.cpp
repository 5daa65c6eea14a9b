// The supplier row's own rules: the defaults of a new supplier and the ordered table of checks and
// completions before every post.

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/forms.h"

#include <functional>
#include <memory>

using namespace tavro;
using namespace tavro::ui;

namespace {

// A new supplier's column and its value.
struct TPadrao {
    const char* coluna;
    QVariant valor;
};

const TPadrao kNovoRegistro[] = {
    {"TIPO_FORNECEDOR", QStringLiteral("M")}, {"SITUACAO", QStringLiteral("A")},       {"TIPO_CONTA", 1},
    {"BALANCO_ATUAL", QStringLiteral("B")},   {"BALANCO_ULTIMO", QStringLiteral("B")}, {"BALANCO_PENULTIMO", QStringLiteral("B")},
    {"PRECO_JUSTO", 0},                       {"QUALIDADE", 0},                        {"PONTUALIDADE", 0},
    {"ATENDIMENTO", 0},                       {"FORMA_ENVIO_COTACAO", QStringLiteral("W")}, {"FORMA_CALCULO_DIFAL", QStringLiteral("U")},
};
const TPadrao kAposInsercao[] = {
    {"SUJEITO_PRAZO_FIXO_VECTO", 0}, {"PREVIDENCIA_SOBRE_RECEITA_BRU", 0}, {"FORMA_LANCAMENTO", QStringLiteral("B")},
    {"LIMINAR_EXCLUIR_ICMS_BASE_PIS", 0}, {"FORMA_CALCULO_DIFAL", QStringLiteral("U")}, {"NATUREZA_ESTABELECIMENTO", 0},
};

std::unique_ptr<TQuery> Consulta(const QString& sql, const char* parametro, const QVariant& valor)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    if (parametro) {
        TParam& p = q->ParamByName(QString::fromLatin1(parametro));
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
    return GetConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860;
}

}  // namespace

void TF_Entidade2_Fornecedor::qryFornecedorNewRecord(TDataSet*)
{
    for (const TPadrao& p : kNovoRegistro)
        Campo(p.coluna)->SetValue(p.valor);
    if (PaisComRetencao())
        Campo("SUJEITO_RETENCAO_IVA")->SetAsInteger(1);
}

void TF_Entidade2_Fornecedor::qryFornecedorAfterInsert(TDataSet*)
{
    // 1. the configured ledger account, when there is one
    auto conta = Consulta(QStringLiteral("SELECT /*PRG # 4371*/ C.CODIGO_CONTA_CONTABIL, C.CONTA, C.DESCRICAO\n"
                                         "  FROM TAVRO_FIS.CONTA_CONTABIL C\n"
                                         " WHERE C.CODIGO_CONTA_CONTABIL = (SELECT conta_contabil_default_fornec FROM TAVRO.CONFIG_TAVRO LIMIT 1)"),
                          nullptr, {});
    if (!conta->IsEmpty()) {
        Campo("CONTA")->SetValue(conta->FieldByName(QStringLiteral("CONTA"))->Value());
        Campo("CODIGO_CONTA_CONTABIL")->SetValue(conta->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->Value());
        Campo("DESCRICAO_CONTA")->SetValue(conta->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    }
    // 2.
    Campo("SUJEITO_RETENCAO_IVA")->SetAsInteger(PaisComRetencao() ? 1 : 0);
    // 3.
    for (const TPadrao& p : kAposInsercao)
        Campo(p.coluna)->SetValue(p.valor);
}

void TF_Entidade2_Fornecedor::qryFornecedorBeforePost(TDataSet*)
{
    const QString forma = Campo("FORMA_LANCAMENTO")->AsString();
    auto vazio = [this](const char* c) { return Campo(c)->AsString().trimmed().isEmpty(); };
    // One row per check, in order: the refusal (its text; empty: the row passes) with the tab and
    // the control it shows; or a completion of the row.
    struct TRegra {
        std::function<QString()> recusa;
        TTabSheet* aba;
        const char* controle;
        std::function<void()> completa = {};
    };
    auto se = [](bool recusa, const char* texto) { return recusa ? QString::fromUtf8(texto) : QString(); };
    // The last-level accounts of any company with the row's number.
    auto contas = [this] {
        return Consulta(QStringLiteral("SELECT /*PRG # 4371*/ codigo_conta_contabil, ativa FROM TAVRO_FIS.CONTA_CONTABIL\n"
                                       " WHERE Conta = :CONTA AND pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0\n"
                                       " ORDER BY codigo_conta_contabil"),
                        "CONTA", Campo("CONTA")->AsString());
    };
    const TRegra regras[] = {
        // 1. and 2. the reception form's models
        {[&] {
             return se(Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->IsNull() && Campo("FORMA_RECEPCAO_PROD_MAT")->AsString() == QLatin1String("0"),
                       "Campo Modelo Arquivo é obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais "
                       "\"Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo\"!");
         },
         tbsRecebimento, "DBE_RecModeloArquivoFornecedor"},
        {[&] {
             return se(Campo("ID_LAYOUT_ETIQUETA_TERCEIROS")->IsNull() && Campo("FORMA_RECEPCAO_PROD_MAT")->AsString() == QLatin1String("1"),
                       "Campo Modelo Etiqueta obrigatório preenchimento!\nFoi selecionada a Forma Recepção Produtos/Materiais "
                       "\"Recepcionar pela Etiqueta do Fornecedor usando dados do codbar\"!");
         },
         tbsRecebimento, "DBE_RecModeloEtiquetaFornecedor"},
        // 3. the ledger account's key from its number; none, or an inactive one, is refused
        {[&] {
             if (Campo("CONTA")->IsNull()) {
                 Campo("CODIGO_CONTA_CONTABIL")->Clear();
                 return QString();
             }
             auto q = contas();
             if (q->IsEmpty())
                 return QStringLiteral("Conta Contábil não cadastrada!");
             if (q->FieldByName(QStringLiteral("ativa"))->AsInteger() == 0)
                 return QStringLiteral("Conta Contábil informada está desativada!");
             Campo("CODIGO_CONTA_CONTABIL")->SetValue(q->FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
             return QString();
         },
         nullptr, "dbeContaContabil"},
        // 4. the history's key
        {{}, nullptr, nullptr, [&] {
             auto q = Consulta(QStringLiteral("SELECT /*PRG # 4371*/ id_historico FROM TAVRO_FIS.HISTORICO WHERE codigo_historico = :CODIGO"),
                               "CODIGO", Campo("CODIGO_HISTORICO")->IsNull() ? QVariant(-1.0) : QVariant(Campo("CODIGO_HISTORICO")->AsFloat()));
             if (q->IsEmpty())
                 Campo("ID_HISTORICO")->Clear();
             else
                 Campo("ID_HISTORICO")->SetValue(q->Fields(0)->Value());
         }},
        // 5. the supplier type's key from its code
        {[&] {
             if (vazio("CODIGO_TIPO_FORNECEDOR")) {
                 Campo("ID_TIPO_FORNECEDOR")->Clear();
                 return QString();
             }
             bool numero = false;
             const double codigo = Campo("CODIGO_TIPO_FORNECEDOR")->AsString().trimmed().toDouble(&numero);
             auto q = Consulta(QStringLiteral("SELECT /*PRG # 4371*/ ID_TIPO_FORNECEDOR FROM TAVRO_MAT.TIPO_FORNECEDOR\n"
                                              " WHERE CODIGO_TIPO_FORNECEDOR = :CODIGO"),
                               "CODIGO", numero ? codigo : -1.0);
             if (q->IsEmpty())
                 return QStringLiteral("Tipo Fornecedor Inválido !");
             Campo("ID_TIPO_FORNECEDOR")->SetValue(q->Fields(0)->Value());
             return QString();
         },
         nullptr, "DBEdit31"},
        // 6. and 7. the sanitary authority of a raw-material supplier with an inspection number
        {[&] {
             return se(Campo("TIPO_FORNECEDOR")->AsString().trimmed() == QLatin1String("P") && !vazio("SIF") && vazio("ORGAO_SANITARIO"),
                       "Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!");
         },
         tbsRecebimento, "DBLkpCb_OrgaoSanitario"},
        {{}, nullptr, nullptr, [&] {
             if (vazio("SIF") && !vazio("ORGAO_SANITARIO"))
                 Campo("ORGAO_SANITARIO")->Clear();
         }},
        // 8. to 10. the bank data of a deposit
        {[&] { return se(forma == QLatin1String("D") && vazio("CODIGO_BANCO"), "Atenção! É obrigatório informar o Banco! Por favor, verifique!!"); },
         tsInformacoes, "dbeBanco"},
        {[&] { return se(forma == QLatin1String("D") && vazio("CODIGO_AGENCIA"), "Atenção! É obrigatório informar a Agência! Por favor, verifique!!"); },
         tsInformacoes, "dbeAgencia"},
        {[&] {
             return se(forma == QLatin1String("D") && vazio("CONTA_CORRENTE_FORNECEDOR"), "Atenção! É obrigatório informar a Conta! Por favor, verifique!!");
         },
         tsInformacoes, "dbeConta"},
        // 11. to 15. the Pix key: its type, the key, the type's rule
        {[&] { return se(forma == QLatin1String("P") && vazio("TIPO_CHAVE"), "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!"); },
         tsInformacoes, "rdgTipoChavePix"},
        {[&] { return se(forma == QLatin1String("P") && vazio("CHAVE_PIX"), "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!"); },
         tsInformacoes, "memChavePix"},
        {[&] { return forma == QLatin1String("P") ? RegraChavePix(Campo("TIPO_CHAVE")->AsString(), Campo("CHAVE_PIX")->AsString()) : QString(); },
         nullptr, nullptr},
    };
    for (const TRegra& r : regras) {
        if (r.completa) {
            r.completa();
            continue;
        }
        if (const QString texto = r.recusa(); !texto.isEmpty())
            RecusaPost(texto, r.aba, r.controle);
    }
}
