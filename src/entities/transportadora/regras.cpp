// The carrier row's rules: the new row's key, entity and the entity's columns it copies with its
// defaults, and the checks before a post (the ledger account, the transport document, the payable
// title of subcontracted freight, the manager, the electronic manifest, the card lists, the
// subcontract type).

#include "entities/transportadora/u_entidade2_transportadora.h"

#include "entities/transportadora/transportadora_aberto.h"

#include "entities/componentes.h"
#include "entities/kit/verificacoes.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

using namespace tavro;
using namespace tavro::ui;

namespace {

const QString kTag = QStringLiteral("/*PRG # 6003*/");

using entities::TPadrao;

// The key and the entity, then the entity's columns a new carrier row copies.
const TPadrao kCopia[] = {
    {"SEQUENCIAL_TRANSPORTADORA", {}, "CODIGO_ENTIDADE"},
    {"ID_ENTIDADE", {}, "ID_ENTIDADE"},
    {"RAZAO_SOCIAL", {}, "NOME"},
    {"ENDERECO", {}, "ENDERECO"},
    {"NUMERO", {}, "NUMERO"},
    {"BAIRRO", {}, "BAIRRO"},
    {"CIDADE", {}, "CIDADE"},
    {"CEP", {}, "CEP"},
    {"UF", {}, "UF"},
    {"CGC", {}, "CPF_CNPJ"},
    {"INSCRICAO_ESTADUAL", {}, "RG_INSCRICAO"},
    {"TELEFONE", {}, "FONE"},
    {"FAX", {}, "FAX"},
};

// The defaults of a new row besides its copy.
const TPadrao kPadroes[] = {
    {"CAPACIDADE_CARGA", 0},
    {"CAPACIDADE_M3", 0},
    {"GERA_CTRC", 0},
    {"ACEITA_OBS_SUBCONTRATO", 1},
    {"DESCONTAR_TAXA_MONITORAMENTO", 0},
    {"TAXA_MONITORAMENTO", 0},
    {"FORMA_DESCONTO", QStringLiteral("R")},
    {"TIPO_COMESTIVEL", 0},
    {"TIPO_NAO_COMESTIVEL", 0},
    {"ENVIAR_EMAIL_TRANSPORTADORA", 0},
    {"GERAR_CONHECIMENTO_TRANSPORTE", 0},
    {"UTILIZA_SERIE_TRAN_FORA_ESTADO", 0},
    {"SUBCONTRATADO", 0},
    {"MDFE_GERAR", 0},
    {"TIPO_TRANSPORTADOR", QStringLiteral("NS")},
    {"GERA_MDFE_AUTOMATICO", 0},
    {"UTILIZA_SISTEMA_MONITORAMENTO", 0},
};

// Text of blanks alone counts as empty, so "  " fails a required field just as Null does.
bool Vazio(const TField* f)
{
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

// The zero is compared as trimmed text: " 0 " counts as not filled in, "1" and "01" as filled in.
bool VazioOuZero(const TField* f)
{
    return Vazio(f) || f->AsString().trimmed() == QLatin1String("0");
}

using Tela = TF_Entidade2_Transportadora;

QVariant BuscaEmpresa(const QVariant& codigo)
{
    return BuscaCampo(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_EMPRESA"),
                      QString(), codigo);
}

// The column is a parameter because the same code is looked up twice: for the description shown
// and for the key stored in ESPECIE_TITULO_PAGAR.
QVariant BuscaEspecie(const char* campo, const QVariant& codigo)
{
    return BuscaCampo(QStringLiteral("TAVRO_FIN.ESPECIE_TITULO"), QString::fromLatin1(campo), QStringLiteral("CODIGO_ESPECIE"),
                      QString(), codigo);
}

// A lookup's description written (found) or cleared (not found); true when not found.
bool Descricao(Tela& t, const char* campo, const QVariant& valor)
{
    // The old description is cleared so that it doesn't stay beside an unknown code. True is a
    // check's failing answer, so a check can return this result as it is.
    if (valor.isNull()) {
        t.Campo(campo)->Clear();
        return true;
    }
    t.Campo(campo)->SetValue(valor);
    return false;
}

// Looks the operation up afresh by the code now in the row. The check for a registered situation
// tests for Null, the one after it for "E".
QVariant OperacaoPisCofins(Tela& t)
{
    return entities::transportadora::OperacaoPisCofins(t.Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->AsString());
}

const char* const kAbaSubcontratacao[] = {"tsFreteVenda", "tsSubcontratacao"};

}  // namespace

// Each group has an optional condition and then its checks; a check returns true when the row
// fails it and carries the message, the control and the pages that go with it. The order counts: a
// check for a registered code comes after the one for a code filled in, and a derived key is
// written only after its code was found. Some conditions and checks also write to the row, so
// moving or removing an entry can change what is stored.
const std::vector<entities::TGrupoVerificacoes<Tela>>& TF_Entidade2_Transportadora::Verificacoes()
{
    // Built once, at the first call, and shared from then on: the lambdas capture nothing and
    // reach the row only through the screen passed to them.
    static const std::vector<entities::TGrupoVerificacoes<Tela>> v = {
        {"a conta contábil",
         {},
         {
             {"a conta contábil do último nível",
              [](Tela& t) { return entities::ContaComFilhos(t.Campo("NUMERO_CONTA"), t.Campo("CODIGO_CONTA_CONTABIL"), kTag); },
              {ui::MsgKind::Error, "A conta contábil não é do último nível !"}},
         }},
        {"o conhecimento de transporte",
         [](Tela& t) { return t.Campo("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 1; },
         {
             {"a série",
              [](Tela& t) { return VazioOuZero(t.Campo("SERIE_TRANSPORTE")); },
              {ui::MsgKind::Information,
               "ATENÇÃO: É necessário informar o campo \"Série\" na aba Conhecimento de Transporte!",
               "edtSerie",
               false,
               {"tsConhecimento", "tsCTeGeral", "tsGeral"}}},
             {"a série fora do estado",
              [](Tela& t) {
                  // The second series is asked for only when the carrier uses one: flag 1 with "0"
                  // or blanks fails, flag 0 passes whatever the column holds.
                  return t.Campo("UTILIZA_SERIE_TRAN_FORA_ESTADO")->AsInteger() == 1 &&
                         VazioOuZero(t.Campo("SERIE_TRANSPORTE_FORA_ESTADO"));
              },
              {ui::MsgKind::Information,
               "ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\" na aba Conhecimento de Transporte!",
               "edtSerieForaEstado",
               false,
               {"tsConhecimento", "tsCTeGeral", "tsGeral"}}},
             {"a situação tributária informada",
              [](Tela& t) { return Vazio(t.Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")); },
              {ui::MsgKind::Information,
               "ATENÇÃO: É necessário informar o campo \"Situação Tributária\" na aba Conhecimento de Transporte!",
               "edtSituacaoTributariaPisCofins",
               false,
               {"tsConhecimento", "tsCTeGeral", "tsGeral"}}},
             {"a situação tributária cadastrada",
              [](Tela& t) { return OperacaoPisCofins(t).isNull(); },
              {ui::MsgKind::Information,
               "ATENÇÃO: Situação Tributária não cadastrada!",
               "edtSituacaoTributariaPisCofins",
               false,
               {"tsConhecimento", "tsCTeGeral", "tsGeral"}}},
             {"a situação tributária de saída (uma de entrada é apagada)",
              [](Tela& t) {
                  if (OperacaoPisCofins(t).toString() != QLatin1String("E"))
                      return false;
                  // The code and its description go together, so the row doesn't show a
                  // description without a code. The user has to choose again: at the next post the
                  // empty code would fail the check for a situation filled in.
                  t.Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->Clear();
                  t.Campo("DESC_SITUACAO_PIS_COFIS")->Clear();
                  return true;
              },
              {ui::MsgKind::Information,
               "ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!",
               "edtSituacaoTributariaPisCofins",
               false,
               {"tsConhecimento", "tsCTeGeral", "tsGeral"}}},
         }},
        {"o título a pagar do frete subcontratado",
         [](Tela& t) {
             const QString tipo = t.Campo("TIPO_SUBCONTRATACAO")->AsString();
             const bool titulo = tipo == QLatin1String("CF") || tipo == QLatin1String("CI") || tipo == QLatin1String("CA");
             // The condition also tidies the row: with a type other than CF, CI or CA, or with
             // none, the title's species code is cleared. With "CF" the code stays and the checks
             // below run on it.
             if (!titulo)
                 t.Campo("CODIGO_ESPECIE")->Clear();
             return titulo;
         },
         {
             {"a empresa local informada",
              [](Tela& t) { return Vazio(t.Campo("EMPRESA_LOCAL_PAGAR")); },
              {ui::MsgKind::Warning,
               "ATENÇÃO! É necessário informar a \"Empresa Local\" na aba Frete Venda, por favor verifique.",
               "dbeEmpresaLocalPag",
               false,
               {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"a empresa local cadastrada",
              [](Tela& t) {
                  // The check also refreshes the row: the company's name is written when found and
                  // cleared when not, so the screen shows the name that belongs to the code being
                  // posted.
                  return Descricao(t, "DESCRICAO_LOCAL_PAGAR", BuscaEmpresa(t.Campo("EMPRESA_LOCAL_PAGAR")->Value()));
              },
              {ui::MsgKind::Warning,
               "ATENÇÃO! Empresa Local não localizado, por favor verifique!",
               "dbeEmpresaLocalPag",
               true,
               {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"a espécie do título informada",
              [](Tela& t) { return Vazio(t.Campo("CODIGO_ESPECIE")); },
              {ui::MsgKind::Warning,
               "ATENÇÃO! É necessário informar a \"Espécie Título\" na aba Frete Venda, por favor verifique.",
               "dbeEspecieTituloPag",
               false,
               {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"a espécie do título cadastrada",
              [](Tela& t) {
                  return Descricao(t, "DESCRICAO_ESPECIE_TITULO",
                                   BuscaEspecie("DESCRICAO", t.Campo("CODIGO_ESPECIE")->AsString()));
              },
              {ui::MsgKind::Warning,
               "ATENÇÃO! Espécie do Título não localizada, por favor verifique!",
               "dbeEspecieTituloPag",
               true,
               {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"a conta contábil informada",
              [](Tela& t) { return Vazio(t.Campo("CODIGO_EMPENHO_PAGAR")); },
              {ui::MsgKind::Warning,
               "ATENÇÃO! É necessário informar a \"Conta Contábil\" na aba Frete Venda, por favor verifique.",
               "dbeContaContabilPag",
               false,
               {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"a conta contábil cadastrada",
              [](Tela& t) {
                  // DescricaoEmpenho finds only active, financial last-level accounts of an 'R' or
                  // 'I' group, so an account that exists but is of another kind is also refused as
                  // not found.
                  return Descricao(t, "DESCRICAO_EMPENHO",
                                   entities::transportadora::DescricaoEmpenho(t.Campo("CODIGO_EMPENHO_PAGAR")->AsString()));
              },
              {ui::MsgKind::Warning,
               "ATENÇÃO! Conta Contábil não localizada, por favor verifique!",
               "dbeContaContabilPag",
               true,
               {kAbaSubcontratacao[0], kAbaSubcontratacao[1]}}},
             {"a espécie do título a pagar escrita",
              [](Tela& t) {
                  // The user works with CODIGO_ESPECIE, which comes from a join; the table stores
                  // SEQUENCIAL_ESPECIE_TITULO in ESPECIE_TITULO_PAGAR. The key is taken here, last
                  // in the group, once the code is known to exist.
                  t.Campo("ESPECIE_TITULO_PAGAR")
                      ->SetAsString(BuscaEspecie("SEQUENCIAL_ESPECIE_TITULO", t.Campo("CODIGO_ESPECIE")->AsString()).toString());
                  // This entry is a step, not a test: it answers false and has no message.
                  return false;
              },
              {ui::MsgKind::None}},
         }},
        {"o gerente",
         [](Tela& t) { return !Vazio(t.Campo("CODIGO_GERENTE")); },
         {
             {"o gerente cadastrado",
              [](Tela& t) {
                  // Only entities of type 'F' are accepted as managers, so the code of another
                  // type of entity isn't found. The code is trimmed before the search.
                  const QVariant id = BuscaCampo(QStringLiteral("TAVRO_VEN.ENTIDADE E"), QStringLiteral("E.ID_ENTIDADE"),
                                                 QStringLiteral("E.CODIGO_ENTIDADE"), QStringLiteral("E.TIPO_ENTIDADE = 'F'"),
                                                 t.Campo("CODIGO_GERENTE")->AsString().trimmed());
                  if (id.isNull())
                      return true;
                  // The row is saved with the manager's id, not with the code the user types:
                  // ID_ENTIDADE_GERENTE is among the update's columns, CODIGO_GERENTE is only
                  // joined in for the screen.
                  t.Campo("ID_ENTIDADE_GERENTE")->SetValue(id);
                  return false;
              },
              {ui::MsgKind::Warning, "ATENÇÃO! Gerente não localizado, por favor verifique!", "edtGerente", false, {}, true}},
         }},
        {"o manifesto eletrônico",
         [](Tela& t) { return t.Campo("MDFE_GERAR")->AsInteger() == 1; },
         {
             {"a série do manifesto",
              [](Tela& t) {
                  // Looks at what is in the table, not at what the screen shows, so a series still
                  // being typed doesn't help; it has to be written before the carrier row is
                  // posted. One series with SERIE_MDFE filled in, for a registered company, is
                  // enough.
                  TQuery q;
                  q.SetDatabaseName(QStringLiteral("Data_Base"));
                  // A new carrier's series are written before its row: they are looked for by its key alone.
                  q.SQL().SetText(
                      QStringLiteral("SELECT TC.SERIE_MDFE "
                                     " FROM  TAVRO_VEN.TRANSPORTADORA_CTE TC, "
                                     "       TAVRO_FIS.EMPRESA E "
                                     " WHERE  TC.CODIGO_EMPRESA            = E.CODIGO_EMPRESA "
                                     " AND    TC.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP "
                                     " AND    TC.SERIE_MDFE IS NOT NULL"));
                  q.ParamByName(QStringLiteral("SEQUENCIAL_TRANSP")).SetAsFloat(t.Sequencial());
                  q.Open();
                  return q.IsEmpty();
              },
              {ui::MsgKind::Warning,
               "ATENÇÃO! É necessário informar o Número de Série na aba Manifesto de Documentos Fiscais!",
               "cxGridSerieEmpresa",
               false,
               {"tsManifesto"}}},
             {"o RNTRC",
              [](Tela& t) { return VazioOuZero(t.Campo("RNTRC")) && t.Campo("TIPO_EMITENTE")->AsInteger() == 1; },
              {ui::MsgKind::Warning,
               "ATENÇÃO! É necessário informar o \"RNTRC\" na aba Manifesto de Documentos Fiscais!",
               "edtRntrcManifesto",
               false,
               {"tsManifesto"}}},
             {"o tipo de emitente",
              [](Tela& t) { return VazioOuZero(t.Campo("TIPO_EMITENTE")); },
              {ui::MsgKind::Information,
               "ATENÇÃO: É necessário informar o campo \"Tipo Emitente\" na aba Manifesto de Documentos Fiscais!",
               "cbxTipoEmitente",
               false,
               {"tsManifesto"}}},
             {"a categoria do pedido",
              [](Tela& t) { return VazioOuZero(t.Campo("SEQUENCIAL_CATEGORIA_PEDIDO")); },
              {ui::MsgKind::Information,
               "ATENÇÃO: É necessário informar o campo \"Categoria\" na aba Manifesto de Documentos Fiscais!",
               "edtCategoriaPedido",
               false,
               {"tsManifesto"}}},
         }},
        {"as listas do cartão",
         {},
         {
             {"as listas do cartão escritas",
              [](Tela& t) {
                  // QryTransportadoraAfterOpen sets these three combos from the row by hand, and
                  // this step copies their keys back to it before the post.
                  const std::pair<const char*, const char*> listas[] = {{"DBLookupComboBox1", "TIPO_CARTAO"},
                                                                        {"DBLookupComboBox2", "OPERADORA_CELULAR"},
                                                                        {"DBLookupComboBox3", "TIPO_PROPRIEDADE"}};
                  for (const auto& [nome, coluna] : listas) {
                      // The cast is used without a test, so each name in the table above must be
                      // that of an existing TDBLookupComboBox; renaming a control means changing
                      // it here too.
                      const double chave =
                          qobject_cast<TDBLookupComboBox*>(t.Controle(QString::fromLatin1(nome)))->KeyValue().toDouble();
                      // QryTransportadoraAfterOpen shows a Null column as key 0, so 0 means
                      // nothing chosen and isn't written: key 3 stores 3, key 0 leaves the column
                      // as it was.
                      if (chave != 0)
                          t.Campo(coluna)->SetAsFloat(chave);
                  }
                  return false;
              },
              {ui::MsgKind::None}},
         }},
        {"o subcontratado",
         {},
         {
             {"o tipo de subcontratação do subcontratado",
              [](Tela& t) { return t.Campo("SUBCONTRATADO")->AsInteger() == 1 && t.rdgTipoSubcontrato->ItemIndex() < 0; },
              {ui::MsgKind::Information,
               "ATENÇÃO: É necessário informar o Tipo de Subcontratação.",
               nullptr,
               false,
               {"tsFreteVenda"}}},
         }},
    };
    return v;
}

void TF_Entidade2_Transportadora::QryTransportadoraAfterInsert(TDataSet*)
{
    // The first entry makes the entity's code the carrier's key: entity code 120 gives
    // SEQUENCIAL_TRANSPORTADORA 120, and the insert writes the same 120 to CODIGO_TRANSPORTADORA.
    entities::AplicaPadroes(QryTransportadora, kCopia);
    // No column is in both tables, so the defaults don't overwrite a copied value. The flags start
    // at 0 except ACEITA_OBS_SUBCONTRATO; the screen and the checks treat 1 as on.
    entities::AplicaPadroes(QryTransportadora, kPadroes);
}

void TF_Entidade2_Transportadora::QryTransportadoraBeforePost(TDataSet*)
{
    // Runs for each post of the carrier row, whichever path led to it, because it hangs on the
    // query's BeforePost. The checks see the row as it is about to be written and may still change
    // it.
    entities::Verifica<Tela>(*this, Verificacoes());
}
