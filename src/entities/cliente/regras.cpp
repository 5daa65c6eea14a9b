// The customer row's own rules: the defaults of a new customer and the checks and completions
// before every post.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/verificacoes.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QDate>
#include <initializer_list>
#include <memory>
#include <utility>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TPadrao;

namespace {

// Held as a double, like the 1.0 entries of the table below, so the numeric defaults share one
// type.
const QVariant kZero(0.0);

// The time of day 08:00 as the suite stores a time alone.
QVariant oitoHoras()
{
    // 1899-12-30 is day zero of the TDateTime convention, so the value has no date part: 08:00 is
    // stored as 8/24, about 0.333. Another date would make it a moment on that day instead of a
    // time alone.
    return QDateTime(QDate(1899, 12, 30), QTime(8, 0));
}

// A new customer's columns; the date of registration and the note split by the billing method follow.
const TPadrao kPadroes[] = {
    {"ID_ENTIDADE", {}, "ID_ENTIDADE"},
    {"TIPO_PESSOA", {}, "TIPO_ENTIDADE"},
    {"FONE", {}, "FONE"},
    {"INSCRICAO_ESTADUAL", {}, "RG_INSCRICAO"},
    {"NOME_FANTAZIA", {}, "FANTASIA"},
    {"RAZAO_SOCIAL", {}, "NOME"},
    {"ENDERECO", {}, "ENDERECO"},
    {"NUMERO", {}, "NUMERO"},
    {"CNPJ_COBRANCA", {}, "CPF_CNPJ"},
    {"CEP_COBRANCA", {}, "CEP"},
    {"CIDADE_COBRANCA", {}, "CIDADE"},
    {"ENDERECO_COBRANCA", {}, "ENDERECO"},
    {"NUMERO_COBRANCA", {}, "NUMERO"},
    {"BAIRRO_COBRANCA", {}, "BAIRRO"},
    {"CAIXA_POSTAL_COBRANCA", {}, "CAIXA_POSTAL"},
    {"FONE_COBRANCA", {}, "FONE"},
    {"FAX_COBRANCA", {}, "FAX"},
    {"E_MAIL_COBRANCA", {}, "E_MAIL"},
    {"ESPECIE_PAGAMENTO", QStringLiteral("CO")},
    {"CGC", {}, "CPF_CNPJ"},
    {"CEP", {}, "CEP"},
    {"BAIRRO", {}, "BAIRRO"},
    {"CIDADE", {}, "CIDADE"},
    {"UF", {}, "UF"},
    {"FAX", {}, "FAX"},
    {"E_MAIL", {}, "E_MAIL"},
    {"CAIXA_POSTAL", {}, "CAIXA_POSTAL"},
    {"CONTATO", {}, "CONTATO"},
    {"QUEBRA_NOTA_LINHA", kZero},
    {"TIPO_TROCA", QStringLiteral("CH")},
    {"BLOQUEIO_AUTOMATICO", 1.0},
    {"INCLUIR_TAXA_ADICIONAL", kZero},
    {"PERMITIR_DESCONTO_ESPECIAL", kZero},
    {"REGIME_RICMS_DECRETO_49113", kZero},
    {"INCLUIR_TELEMARKETING", kZero},
    {"BENEFICIO_PIS_COFINS", kZero},
    {"ORIGEM", QStringLiteral("C")},
    {"UTILIZA_PARAMETRO_EXPORTACAO", 1.0},
    {"OBS_PIS_COFINS_BENEFICIO", kZero},
    {"ISENTA_PEPS", kZero},
    {"CONSUMIDOR_FINAL", kZero},
    {"ISENTO_SUBSTITUICAO_TRIBUTARIA", kZero},
    {"ORGAO_PUBLICO", kZero},
    {"EXPORTAR_MODULO_PDV", kZero},
    {"BANDEJADO", kZero},
    {"EXIGE_INF_PEDIDO_COMPRA_XML", kZero},
    {"PERMITE_EXPEDIR_PROD_VENCIDO", kZero},
    {"COBRAR_FRETE_VENDA", kZero},
    {"STATUS_COMPRA", 1.0},
    {"UTILIZA_DIAS_FIXOS_VENCIMENTO", kZero},
    {"COMPRA_SEG_HORARIO", oitoHoras()},
    {"COMPRA_TER_HORARIO", oitoHoras()},
    {"COMPRA_QUA_HORARIO", oitoHoras()},
    {"COMPRA_QUI_HORARIO", oitoHoras()},
    {"COMPRA_SEX_HORARIO", oitoHoras()},
    {"COMPRA_SAB_HORARIO", oitoHoras()},
    {"FORMA_ANALISE_CREDITO", 1.0},
    {"CALCULA_ICMSST_ANTECIPADO", kZero},
    {"LIMINAR_EXCLUIR_ICMS_BASE_PIS", kZero},
    {"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", kZero},
    {"MOTIVO_ICMSST_ANTECIPADO", kZero},
    {"IMPRIMIR_PESO_PADRAO_DANFE", kZero},
};

// A statement of the checks with its bound values; the object is freed with the scope.
std::unique_ptr<TQuery> ConsultaRegra(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) {
        TParam& p = q->ParamByName(QString::fromLatin1(nome));
        // The type decides the binding, and strings are tested first: a null QString therefore
        // goes out as empty text, not as NULL. Any other null becomes a float parameter without a
        // value, so the statement still receives a typed NULL. The rest is sent as a double, for
        // instance a code of 7 as 7.0.
        if (valor.typeId() == QMetaType::QString)
            p.SetAsString(valor.toString());
        else if (valor.isNull())
            p.SetDataType(ftFloat), p.Clear();
        else
            p.SetAsFloat(valor.toDouble());
    }
    // Opened only after all values are bound; callers get a result they can test with IsEmpty at
    // once.
    q->Open();
    return q;
}

// Shared by the insert defaults and the sales region check, so both follow the same setting. The
// comparison is exact: any other text, an empty one included, means another method.
bool metodoC()
{
    return GetConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C");
}

// Stands right after SELECT in the statements built with it; the final space separates it from the
// first column.
const QString kTag = QStringLiteral("/*PRG#4358*/ ");

using Tela = TF_Entidade2_Cliente;

// The ledger account typed in the row: its code, whether it is active and has children.
std::unique_ptr<TQuery> ContaDoCliente(Tela& t)
{
    // The column order is part of the contract: callers read Fields(0) as the code, Fields(1) as
    // active and Fields(2) as the children flag. Each call runs the query again with the CONTA
    // then in the row, so no caller sees the result of an earlier account.
    return ConsultaRegra(
        QStringLiteral("SELECT ") + kTag +
            QStringLiteral(
                "codigo_conta_contabil, ativa, pkg_conta_contabil.possui_filhos(codigo_conta_contabil) \"POSSUI_FILHOS\"\n"
                "  FROM TAVRO_FIS.CONTA_CONTABIL WHERE Conta = :CONTA"),
        {{"CONTA", t.Campo("CONTA")->AsString()}});
}

// The one value of a key lookup by a code of the row; the query's first column.
std::unique_ptr<TQuery> Chave(const char* sql, const char* parametro, const QVariant& valor)
{
    // The text passed in starts at the column name, because SELECT and the tag are put before it
    // here. The parametro name must match the placeholder in that text.
    return ConsultaRegra(QStringLiteral("SELECT ") + kTag + QString::fromUtf8(sql), {{parametro, valor}});
}

// The key of a code typed in the row written into chave when the code is given and registered;
// completes the row, never refuses.
bool CompletaChave(Tela& t, const char* codigo, const char* chave, const char* sql)
{
    // A code that reads as 0 runs no query, and an unregistered one writes nothing; in both cases
    // the key already in the row stays.
    if (t.Campo(codigo)->AsFloat() != 0) {
        auto q = Chave(sql, "CODIGO", t.Campo(codigo)->AsFloat());
        if (!q->IsEmpty())
            t.Campo(chave)->SetAsFloat(q->Fields(0)->AsFloat());
    }
    // The checks return this result as their own, where true would mean a refusal. A missing code
    // must not stop the post here, so the answer is false on every path.
    return false;
}

// The key of the row's registration type code; Null when no type has the code.
QVariant TipoCadastro(Tela& t)
{
    auto q = Chave(
        "ID_TIPO_CADASTRO FROM TAVRO_FIN.TIPO_CADASTRO\n"
        " WHERE Codigo = :CODIGO",
        "CODIGO", t.Campo("CODIGO_TIPO_CADASTRO")->AsFloat());
    // Null and a key are kept apart so that one check can refuse an unknown code; a caller that
    // turns the null into a number gets 0.
    return q->IsEmpty() ? QVariant() : QVariant(q->Fields(0)->AsFloat());
}

// The fixed due days of their kind (mes: days of the month, else week days) are missing; when typed
// the days of the other kind are cleared. A row of the other kind is not looked at.
bool FaltamDiasFixos(Tela& t, bool mes)
{
    // The comparison asks whether the row's kind differs from the one requested. With "M" in the
    // row and mes false, true != false holds and the function leaves at once. Anything other than
    // "M", an empty text included, counts as week days.
    if ((t.Campo("TIPO_DIAS_PERMITIDOS")->AsString() == QLatin1String("M")) != mes)
        return false;
    // Tested before the clearing below, so a refused row still has the days of the other kind.
    // Text made of spaces counts as missing.
    if (t.Campo(mes ? "DIAS_VENCIMENTO_PERMITIDOS" : "DIAS_SEMANA_PERMITIDOS")->AsString().trimmed().isEmpty())
        return true;
    t.Campo(mes ? "DIAS_SEMANA_PERMITIDOS" : "DIAS_VENCIMENTO_PERMITIDOS")->Clear();
    return false;
}

}  // namespace

void TF_Entidade2_Cliente::qryClienteAfterInsert(TDataSet*)
{
    // Each entry of kPadroes carries either a constant in second place, like "CO", or a column
    // name in third, like "CPF_CNPJ", which feeds both CGC and CNPJ_COBRANCA. The table goes
    // first, because the lines below set what depends on the day, the configuration or the
    // company.
    entities::AplicaPadroes(qryCliente, kPadroes);
    // The workstation's current day at midnight, so the registration date carries no time.
    Campo("DATA_CADASTRO")->SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // Under method C a new customer starts with the note split by items switched on, otherwise
    // off.
    Campo("QUEBRA_NOTA_ITENS")->SetAsFloat(metodoC() ? 1 : 0);
    TField* mora = Campo("PERCENTUAL_MORA_DIARIA");
    // Only a rate of 0 is replaced, so one already present in the new row is kept. The company's
    // parameters supply the value, and a company without a parameter row leaves it at 0.
    if (mora->AsFloat() == 0) {
        auto q = ConsultaRegra(QStringLiteral("SELECT /*PRG#4358*/ percentual_mora_diaria FROM tavro_fin.parametros\n"
                                              " WHERE codigo_empresa = :EMPRESA"),
                               {{"EMPRESA", GetEmpresaAtual().toDouble()}});
        mora->SetAsFloat(q->IsEmpty() ? 0 : q->Fields(0)->AsFloat());
    }
}

// Describes the checks as groups, each with a name, an optional condition and a list, and hands
// them to Verifica at the end. In a check, true reports a problem and false lets the row pass.
// Several checks also write to the row, so their order carries meaning: keys are filled in before
// later checks read them. The table is static and built once; its lambdas capture nothing and work
// on the screen passed as t, so it holds no state of a particular screen.
void TF_Entidade2_Cliente::qryClienteBeforePost(TDataSet*)
{
    using V = entities::TVerificacao<Tela>;
    using G = entities::TGrupoVerificacoes<Tela>;
    // A check that only completes the row (keys looked up, columns cleared) never refuses.
    static const G kVerificacoes[] = {
        {"a linha do cliente",
         {},
         {
             V{"a região de venda do faturamento pelo método C",
               [](Tela& t) {
                   // Other billing methods do not need a sales region, so the control is not even
                   // read.
                   if (!metodoC())
                       return false;
                   // The region comes from the text on the screen, not from a field of the row.
                   // The screen must have a TDBEdit with exactly this name, since the result of
                   // the cast is used directly. A typed "0" counts as no region.
                   const QString regiao = qobject_cast<TDBEdit*>(t.Controle(QStringLiteral("dbeRegiaoVenda")))->text().trimmed();
                   return regiao.isEmpty() || regiao == QLatin1String("0");
               },
               {MsgKind::Warning, "É necessário incluir a região de venda"}},
             V{"a chave do tipo de cliente",
               [](Tela& t) {
                   // CompletaChave binds the name CODIGO and takes the first column, so a changed
                   // statement has to keep both.
                   return CompletaChave(t, "CODIGO_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE",
                                        "sequencial_tipo_cliente FROM tavro_fin.tipo_cliente\n"
                                        " WHERE codigo_tipo_cliente = :CODIGO");
               }},
             V{"os itens por nota dividida (o total apagado quando passa do limite ou não se divide)",
               [](Tela& t) {
                   const double total = t.Campo("TOTAL_ITENS_QUEBRA")->AsFloat();
                   if (t.Campo("QUEBRA_NOTA_ITENS")->AsInteger() == 1) {
                       // The limit itself is allowed: with 50 configured, a total of 50 passes,
                       // while 60 is set to 0 and reported.
                       if (total <= GetConfiguracao(QStringLiteral("Total_Itens_Nota")).toDouble())
                           return false;
                       // Cleared before the refusal is returned, so by the time of the message the
                       // row no longer holds the excessive total.
                       t.Campo("TOTAL_ITENS_QUEBRA")->SetAsFloat(0);
                       return true;
                   }
                   // With the split switched off a leftover total has no use and is removed
                   // without a message. A split value other than 0 or 1 leaves the total alone.
                   if (t.Campo("QUEBRA_NOTA_ITENS")->AsInteger() == 0 && total > 0)
                       t.Campo("TOTAL_ITENS_QUEBRA")->SetAsFloat(0);
                   return false;
               },
               {MsgKind::Warning},
               [](Tela&) {
                   // Built by a function because the limit in the text comes from the
                   // configuration; a fixed message could not follow a changed setting.
                   return QStringLiteral("O total de itens para quebra da Nota Fiscal não pode ultrapassar ") +
                          GetConfiguracao(QStringLiteral("Total_Itens_Nota")).toString() + QStringLiteral("!");
               }},
             V{"a situação informada",
               [](Tela& t) { return t.Campo("CODIGO_SITUACAO")->IsNull(); },
               {MsgKind::Error, "Atenção! Informe o campo Situação na aba Dados Pessoais."}},
             V{"a chave da situação",
               [](Tela& t) {
                   auto q = Chave(
                       "SEQUENCIAL_SITUACAO_CLIENTE FROM TAVRO_FIN.SITUACAO_CLIENTE\n"
                       " WHERE CODIGO_SITUACAO = :CODIGO",
                       "CODIGO", t.Campo("CODIGO_SITUACAO")->AsFloat());
                   // Unlike CompletaChave, an unregistered code writes 0 here, so the key of a
                   // previous situation does not survive a change of code.
                   t.Campo("SEQUENCIAL_SITUACAO_CLIENTE")->SetAsFloat(q->IsEmpty() ? 0 : q->Fields(0)->AsFloat());
                   return false;
               }},
             V{"as cidades dos dois CEPs",
               [](Tela& t) {
                   // One loop serves the main and the billing address; each pair names the CEP
                   // column read and the city column written.
                   for (const auto& [cep, cidade] :
                        {std::pair{"CEP", "CODIGO_CIDADE"}, std::pair{"CEP_COBRANCA", "CODIGO_CIDADE_COBRANCA"}}) {
                       auto q = Chave(
                           "c.id_cidade FROM tavro_fin.cep p\n"
                           "  JOIN tavro_fin.cidade c ON p.codigo_cidade = c.id_cidade\n"
                           " WHERE p.cep = :CEP",
                           "CEP", t.Campo(cep)->AsString());
                       // A CEP that is not registered sets the city to 0, so the city always comes
                       // from the CEP now in the row.
                       t.Campo(cidade)->SetAsFloat(q->IsEmpty() ? 0 : q->Fields(0)->AsFloat());
                   }
                   return false;
               }},
             V{"o tipo de cadastro cadastrado",
               [](Tela& t) {
                   // A blank code is accepted here, as the type is optional at this point. Only a
                   // code that was typed and has no registered type is reported.
                   return !t.Campo("CODIGO_TIPO_CADASTRO")->AsString().trimmed().isEmpty() && TipoCadastro(t).isNull();
               },
               {MsgKind::None, "Tipo Cadastro não encontrado!", "DBEdit20"}},
             V{"a permissão de mudar o tipo de cadastro (sem ela, um aviso e o tipo de antes)",
               [](Tela& t) {
                   // Removing the type needs no permission: the key is cleared and the check ends.
                   if (t.Campo("CODIGO_TIPO_CADASTRO")->AsString().trimmed().isEmpty()) {
                       t.Campo("ID_TIPO_CADASTRO")->Clear();
                       return false;
                   }
                   // Comparing keys lets an unchanged type through without the permission query,
                   // so a user without the right can still save other changes to the customer.
                   const double id = TipoCadastro(t).toDouble();
                   if (id == t.Campo("ID_TIPO_CADASTRO")->AsFloat())
                       return false;
                   // The permission belongs to a pair of user and type, and the user names are
                   // compared in upper case, so "Ana" matches "ANA".
                   auto permissao = ConsultaRegra(
                       QStringLiteral("SELECT ") + kTag +
                           QStringLiteral("1 FROM Tavro_Fin.tipo_cadastro_usuario U\n"
                                          "  JOIN Tavro_fin.Tipo_Cadastro T ON T.id_tipo_cadastro = U.id_tipo_cadastro\n"
                                          " WHERE T.codigo = :CODIGO AND upper(U.usuario) = upper(:USUARIO)"),
                       {{"CODIGO", t.Campo("CODIGO_TIPO_CADASTRO")->AsFloat()}, {"USUARIO", GetUsuario()}});
                   // Returns before the key is written, so ID_TIPO_CADASTRO still holds the former
                   // type. The entry is marked as aviso, unlike the others in this table.
                   if (permissao->IsEmpty())
                       return true;
                   t.Campo("ID_TIPO_CADASTRO")->SetAsFloat(id);
                   return false;
               },
               {.icone = MsgKind::Warning, .mensagem = "Você não possui Permissão para Alterar o Tipo Cadastro!", .aviso = true}},
             V{"o tipo de cadastro que a aprovação de limite exige",
               [](Tela& t) {
                   // Reads the key, not the typed code, and so has to come after the check above
                   // that clears or fills it. The type is demanded only while the configuration is
                   // 1.
                   return GetConfiguracao(QStringLiteral("APROVACAO_LIMITE_CREDITO")).toInt() == 1 &&
                          t.Campo("ID_TIPO_CADASTRO")->IsNull();
               },
               {MsgKind::Warning, "Preencher o campo Tipo Cadastro !"}},
             V{"a chave do setor de entrega",
               [](Tela& t) {
                   // Same pattern as the customer type: the typed code stays and only its key is
                   // completed.
                   return CompletaChave(t, "CODIGO_SETOR_ENTREGA", "ID_SETOR_ENTREGA",
                                        "id_setor_entrega FROM tavro_ven.setor_entrega\n"
                                        " WHERE codigo_setor_entrega = :CODIGO");
               }},
         }},
        {"a conta contábil informada",
         [](Tela& t) { return !t.Campo("CONTA")->IsNull(); },
         {
             V{"a conta contábil cadastrada",
               [](Tela& t) { return ContaDoCliente(t)->IsEmpty(); },
               {MsgKind::Error, "Conta Contábil não cadastrada!", "DBEdit2"}},
             V{"a conta contábil ativa",
               [](Tela& t) { return ContaDoCliente(t)->Fields(1)->AsInteger() == 0; },
               {MsgKind::Error, "Conta Contábil informada está desativada!", "DBEdit2"}},
             V{"a conta contábil do último nível",
               [](Tela& t) { return ContaDoCliente(t)->Fields(2)->AsFloat() > 0; },
               {MsgKind::Error, "A conta contábil não é do último nível !"}},
         }},
        {"o resto da linha",
         {},
         {
             V{"a chave da conta contábil",
               [](Tela& t) {
                   // An empty account also drops the key of the one used before. For a given
                   // account Fields(0) is read without testing for a row, so this depends on the
                   // account group standing earlier in the table and refusing unregistered
                   // accounts.
                   if (t.Campo("CONTA")->IsNull())
                       t.Campo("CODIGO_CONTA_CONTABIL")->Clear();
                   else
                       t.Campo("CODIGO_CONTA_CONTABIL")->SetAsFloat(ContaDoCliente(t)->Fields(0)->AsFloat());
                   return false;
               }},
             V{"a tabela de preço da empresa",
               [](Tela& t) {
                   // The price table number is searched together with the current company, so the
                   // same number in another company does not count. The raw Value() is bound, so a
                   // null number would go out as NULL, match no row and lead to the clearing
                   // below.
                   auto q =
                       ConsultaRegra(QStringLiteral("SELECT ") + kTag +
                                         QStringLiteral("SEQUENCIAL_TABELA_PRECO FROM TAVRO_VEN.Tabela_Preco\n"
                                                        " WHERE Numero_Tabela = :NUMERO AND CODIGO_EMPRESA = :EMPRESA"),
                                     {{"NUMERO", t.Campo("NUMERO_TABELA")->Value()}, {"EMPRESA", GetEmpresaAtual().toDouble()}});
                   // No matching table clears the key instead of keeping the old one, and the post
                   // is not refused.
                   if (q->IsEmpty())
                       t.Campo("SEQUENCIAL_TABELA_PRECO")->Clear();
                   else
                       t.Campo("SEQUENCIAL_TABELA_PRECO")->SetAsFloat(q->Fields(0)->AsFloat());
                   return false;
               }},
             V{"a exportação ao PDV desligada só antes da integração",
               [](Tela& t) { return t.qryCliente->State() == dsEdit && t.DesligandoPDV() && t.IntegradoPDV(); },
               {MsgKind::Warning, "Este cliente já foi integrado no módulo PDV e esta opção não poderá ser alterada!"}},
         }},
        {"as informações comerciais exigidas",
         [](Tela& t) {
             // The order of the tests matters: the flag is read only once the parameters are known
             // to be open and to have a row. Unless the flag is 1, the whole group does not apply.
             return t.Q_ParametrosVenda->Active() && !t.Q_ParametrosVenda->IsEmpty() &&
                    t.Q_ParametrosVenda->FieldByName(QStringLiteral("OBRIG_INF_ADIC_PRE_CADASTRO"))->AsInteger() == 1;
         },
         {
             V{"as informações comerciais conforme o tipo de atendimento",
               [](Tela& t) {
                   // The row must match a registered combination in every column. NVL turns an
                   // absent size, staff or level in the registration into 0, so a row whose
                   // ID_CLIENTE_METRAGEM reads 0 matches an item without one. The service type and
                   // BANDEJADO have no NVL, so a NULL there matches nothing.
                   auto q =
                       ConsultaRegra(QStringLiteral("SELECT ") + kTag +
                                         QStringLiteral("1 FROM TAVRO_VEN.TIPO_ATENDIMENTO_ITEM TM\n"
                                                        " WHERE TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO\n"
                                                        "   AND NVL(TM.ID_CLIENTE_METRAGEM, 0) = :ID_CLIENTE_METRAGEM\n"
                                                        "   AND NVL(TM.ID_CLIENTE_FUNCIONARIOS, 0) = :ID_CLIENTE_FUNCIONARIOS\n"
                                                        "   AND NVL(TM.ID_CLIENTE_NIVEIS, 0) = :ID_CLIENTE_NIVEIS\n"
                                                        "   AND TM.BANDEJADO = :BANDEJADO"),
                                     {{"ID_TIPO_ATENDIMENTO", t.Campo("ID_TIPO_ATENDIMENTO")->AsFloat()},
                                      {"ID_CLIENTE_METRAGEM", t.Campo("ID_CLIENTE_METRAGEM")->AsFloat()},
                                      {"ID_CLIENTE_FUNCIONARIOS", t.Campo("ID_CLIENTE_FUNCIONARIOS")->AsFloat()},
                                      {"ID_CLIENTE_NIVEIS", t.Campo("ID_CLIENTE_NIVEIS")->AsFloat()},
                                      {"BANDEJADO", t.Campo("BANDEJADO")->AsFloat()}});
                   return q->IsEmpty();
               },
               {MsgKind::Warning,
                "Dados da Aba \"Informações Comerciais\" não Conferem!\nVerifique o Cadastro de Tipo de Atendimento."}},
             V{"o canal de vendas",
               [](Tela& t) { return t.Campo("ID_CANAL_VENDAS")->AsFloat() == 0; },
               {MsgKind::Warning,
                "Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, Verifique o Cadastro Tipo Cliente!"}},
         }},
        {"o frete, o horário e o layout",
         {},
         {
             V{"o frete cobrado só nas modalidades 0 e 3",
               [](Tela& t) {
                   // With charging on, modality 1 is refused while 0 and 3 pass; with charging
                   // off, the modality is not judged.
                   const int modalidade = t.Campo("CODIGO_MODALIDADE_FRETE")->AsInteger();
                   return t.Campo("COBRAR_FRETE_VENDA")->AsInteger() == 1 && modalidade != 0 && modalidade != 3;
               },
               {MsgKind::Warning, "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3."}},
             V{"o horário de recebimento exigido",
               [](Tela& t) {
                   // As in the commercial group, the parameters must be open and filled before
                   // their flag is read. A time made only of spaces is treated as not given.
                   return t.Q_ParametrosVenda->Active() && !t.Q_ParametrosVenda->IsEmpty() &&
                          t.Q_ParametrosVenda->FieldByName(QStringLiteral("OBRIGA_INF_HORARIO_RECEBIMENTO"))->AsInteger() == 1 &&
                          t.Campo("HORARIO_RECEBIMENTO")->AsString().trimmed().isEmpty();
               },
               {MsgKind::Error,
                "Atenção! Informe o campo Horário Recebimento na aba Preferências.",
                "cxDBCB_HorarioRecebimento",
                false,
                {"tsPreferencias"}}},
             V{"o layout do arquivo da expedição por e-mail",
               [](Tela& t) {
                   // The layout is required only when sending by e-mail is on; a key that reads as
                   // 0 counts as no layout.
                   return t.Campo("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL")->AsInteger() == 1 &&
                          t.Campo("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat() == 0;
               },
               {MsgKind::Information,
                "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário "
                "informar o Layout! Por favor, verifique os campos na aba Preferências!"}},
             V{"os dias de vencimento vazios sem dias fixos",
               [](Tela& t) {
                   // Without fixed days all three columns are emptied, the kind included, so no
                   // old days remain in the row. The next group covers the opposite case, where
                   // the value is 1, and so at most one of the two has work to do on a row.
                   if (t.Campo("UTILIZA_DIAS_FIXOS_VENCIMENTO")->AsInteger() != 1)
                       for (const char* c : {"DIAS_VENCIMENTO_PERMITIDOS", "TIPO_DIAS_PERMITIDOS", "DIAS_SEMANA_PERMITIDOS"})
                           t.Campo(c)->Clear();
                   return false;
               }},
         }},
        {"os dias fixos de vencimento",
         [](Tela& t) { return t.Campo("UTILIZA_DIAS_FIXOS_VENCIMENTO")->AsInteger() == 1; },
         {
             V{"os dias da semana informados",
               [](Tela& t) { return FaltamDiasFixos(t, false); },
               {MsgKind::Information, "É Necessário informar os dias da semana para o vencimento!"}},
             V{"os dias do mês informados",
               [](Tela& t) { return FaltamDiasFixos(t, true); },
               {MsgKind::Information, "É Necessário informar os dias de vencimento!"}},
         }},
    };
    // Until this call the table is only a description; here it is applied to this screen's current
    // row.
    entities::Verifica<Tela>(*this, kVerificacoes);
}
