// The third party row's rules: the new row's defaults (the column table's third party values), the
// entity's data, the code and the registration number; the company exit, the next free numeric
// reference and the PIS/PASEP exit; and the checks and completions before a post, in their order.

#include "entities/terceiro/u_entidade2_terceiro.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/componentes.h"
#include "entities/kit/verificacoes.h"
#include "entities/papeis/dados_pessoal.h"
#include "entities/papeis/colunas_pessoal.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QSet>

#include <algorithm>

using namespace tavro;
using namespace tavro::ui;

namespace {

// The column holds nothing or blanks.
bool Vazio(TField* f)
{
    // Trimming makes a column of spaces count as empty, so a user cannot satisfy a required field
    // with blanks.
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

// The row's job is the driver's and the commercial parameters require the driver's data.
bool Motorista(TField* funcao)
{
    // The configured job code may be missing; then no row counts as a driver.
    const QVariant motorista = GetConfiguracao(QStringLiteral("CODIGO_FUNCAO_MOTORISTA"));
    // The tests run from cheap to costly: the parameter query is sent only when the row has a job
    // and it equals the configured one. With 12 configured, a row with job 7 is decided without
    // the query. A null parameter converts to 0 and does not require the data.
    return !motorista.isNull() && !funcao->IsNull() && motorista.toDouble() == funcao->AsFloat() &&
           entities::PrimeiroValor(
               QStringLiteral(
                   "SELECT /*PRG #4375*/ t.obrigatorio_motorista_cte FROM TAVRO_VEN.PARAMETROS t WHERE t.codigo_empresa = :codigo_empresa"),
               {{QStringLiteral("codigo_empresa"), GetEmpresaAtual()}})
                   .toInt() == 1;
}

// The database function decides, and 0 means invalid. A null result also converts to 0 and counts
// as invalid, so both callers test for an empty number first and do not ask about it.
bool PisInvalido(const QString& pis)
{
    return entities::PrimeiroValor(QStringLiteral("SELECT /*PRG #4375*/ TAVRO.VALIDA_PIS(:PIS) \"RESULT\" FROM DUAL"),
                                   {{QStringLiteral("PIS"), pis}})
               .toInt() == 0;
}

}  // namespace

// Returns the smallest number from 1 upwards that is not taken, filling gaps before going past the
// highest. For 1, 2 and 4 it returns 3, for 1, 2 and 3 it returns 4, and for an empty list 1.
// Duplicates, zeros and negative numbers do not disturb it.
int TF_Entidade2_Terceiro::ProximaReferencia(const QList<int>& tomadas)
{
    // A set keeps each test in the loop quick even with many references, and no sorted input is
    // needed.
    const QSet<int> usadas(tomadas.cbegin(), tomadas.cend());
    int n = 1;
    while (usadas.contains(n))
        ++n;
    return n;
}

// Fills the new row from the entity open on the detail screen, so that entity must be loaded
// first. The table of defaults is applied before the explicit values, and the code before the
// registration number, which may be a copy of it.
void TF_Entidade2_Terceiro::qryFuncionarioAfterInsert(TDataSet*)
{
    auto campo = [this](const char* nome) { return qryFuncionario->FieldByName(QString::fromLatin1(nome)); };
    SetCaption(QStringLiteral("Terceiro: ") + EntidadeDetalhe("CODIGO_ENTIDADE").toString() + QStringLiteral(" - ") +
               EntidadeDetalhe("NOME").toString());
    campo("ID_ENTIDADE")->SetValue(EntidadeDetalhe("ID_ENTIDADE"));
    // Applied before the assignments below, so those win where both set the same column: the row
    // starts as "A" and without a deficiency type whatever the defaults say.
    entities::AplicaPadroes(qryFuncionario, entities::TPessoal::Terceiro);
    campo("SITUACAO")->SetAsString(QStringLiteral("A"));
    campo("TIPO_DEFICIENCIA")->Clear();
    campo("NASCIMENTO_ENTIDADE")->SetValue(EntidadeDetalhe("DATA_NASCIMENTO"));
    // These columns have the same name in the entity and in the third party row, so one name
    // serves for reading and writing. The birth date above is separate because its names differ.
    for (const char* c : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL"})
        campo(c)->SetValue(EntidadeDetalhe(c));
    campo("FONE")->SetAsString(EntidadeDetalhe("FONE").toString());
    const double id = EntidadeDetalhe("ID_ENTIDADE").toDouble();
    // Only the presence of a row matters here, not the code it returns.
    const bool temLinha =
        !entities::PrimeiroValor(
             QStringLiteral("SELECT /*PRG #4375*/ codigo_funcionario FROM TAVRO_RH.FUNCIONARIO WHERE id_entidade = :id_entidade"),
             {{QStringLiteral("id_entidade"), id}})
             .isNull();
    // The entity's first row takes the entity's own id as its code; a further row needs another
    // number and draws it from the sequence. Entity 120 without a row gets code 120, and with one
    // it gets the next value of SQ_ENTIDADE.
    const double codigo = temLinha ? GetSequencia(QStringLiteral("TAVRO_VEN.SQ_ENTIDADE")) : id;
    campo("CODIGO_FUNCIONARIO")->SetAsFloat(codigo);
    // The configuration chooses the registration number: "E" repeats the code just set, "R" takes
    // the highest number plus one, and any other value, also none, draws from a sequence. For "R"
    // the maximum here covers the whole table, and NVL gives 1 when it is empty; dbeEmpresaExit
    // replaces it with the company's own number once a company is entered.
    const QString regra = GetConfiguracao(QStringLiteral("CODIGO_RE_FUNCIONARIO")).toString().trimmed();
    if (regra == QLatin1String("E"))
        campo("CODIGO_RE")->SetAsFloat(codigo);
    else if (regra == QLatin1String("R"))
        campo("CODIGO_RE")
            ->SetValue(entities::PrimeiroValor(
                QStringLiteral("SELECT /*PRG #4375*/ NVL(MAX(CODIGO_RE)+1,1) SEQUENCIA_CODIGO_RE FROM TAVRO_RH.FUNCIONARIO")));
    else
        campo("CODIGO_RE")->SetAsFloat(GetSequencia(QStringLiteral("TAVRO_RH.SQ_CODIGO_RE")));
}

// Completes what depends on the company: its name, the FPAS data when payroll is in use, and the
// registration number under rule "R". It is reached through the company's saida in
// criaCamposCodificados.
void TF_Entidade2_Terceiro::dbeEmpresaExit(QObject*)
{
    // Passing through the edit while the row is only being viewed must not write to it.
    if (!EmEdicao())
        return;
    TField* empresa = qryFuncionario->FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    // An emptied company keeps the name shown before; the name is replaced only when there is a
    // code to look up.
    if (!empresa->IsNull())
        qryFuncionario->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
            ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIS.Empresa"), QStringLiteral("RAZAO_SOCIAL"),
                                  QStringLiteral("CODIGO_EMPRESA"), QString(), empresa->AsFloat()));
    if (GetConfiguracao(QStringLiteral("utiliza_folha_pagamento")).toInt() == 1)
        CopiaFpas(false);
    // The registration number restarts per company.
    const bool mudou = qryFuncionario->State() == dsInsert || empresa->OldValue().toString() != empresa->AsString();
    // A new row counts as changed at every exit, while an existing row must differ from its stored
    // company; otherwise merely leaving the edit would renumber someone already registered. If the
    // highest number in company 3 is 41, the row gets 42, and in a company without rows it gets 1.
    if (mudou && !empresa->IsNull() &&
        GetConfiguracao(QStringLiteral("CODIGO_RE_FUNCIONARIO")).toString().trimmed() == QLatin1String("R"))
        qryFuncionario->FieldByName(QStringLiteral("CODIGO_RE"))
            ->SetValue(entities::PrimeiroValor(
                QStringLiteral("SELECT /*PRG #4375*/ NVL(MAX(CODIGO_RE)+1,1) SEQUENCIA_CODIGO_RE FROM TAVRO_RH.FUNCIONARIO\n"
                               " WHERE codigo_empresa = :codigo_empresa"),
                {{QStringLiteral("codigo_empresa"), empresa->AsFloat()}}));
}

// Reads the references in use, puts the row in edit state if needed and writes the first free
// number. Nothing is reserved by this: the number is taken only once the row is posted, and the
// check in qryFuncionarioBeforePost looks again for a reference used by another entity.
void TF_Entidade2_Terceiro::SpeedButton2Click(QObject*)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // There is no filter by company, so the number found is free in the whole table. Rows without
    // a reference are left out, as null would otherwise be read as a number.
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG #4375*/ F.REFERENCIA_NUMERICA FROM TAVRO_RH.FUNCIONARIO F\n"
                       " WHERE F.REFERENCIA_NUMERICA IS NOT NULL ORDER BY F.REFERENCIA_NUMERICA"));
    q.Open();
    QList<int> tomadas;
    for (q.First(); !q.Eof(); q.Next()) {
        tomadas.append(q.Fields(0)->AsInteger());
    }
    // Unlike the exit handlers, the button is an explicit request to change the row, so it starts
    // the edit itself. This comes after the query, so a failed read leaves the row as it was.
    if (!EmEdicao())
        qryFuncionario->Edit();
    // Written to the field, from which the bound edit takes its display.
    qryFuncionario->FieldByName(QStringLiteral("REFERENCIA_NUMERICA"))->SetAsInteger(ProximaReferencia(tomadas));
    // The edit may be on a hidden tab or disabled, so focus is requested only where it can be
    // taken.
    if (PodeFocar(dbeReferenciaNumerica))
        dbeReferenciaNumerica->setFocus();
}

// Works on the text in the edit, which is what the user has just typed. An empty number is
// accepted.
void TF_Entidade2_Terceiro::DBEdit28Exit(QObject*)
{
    const QString pis = DBEdit28->text().trimmed();
    if (!pis.isEmpty() && PisInvalido(pis)) {
        MessageDlg(QStringLiteral("Número do PIS/PASEP Inválido!"), MsgKind::Error, kOK);
        // Brings the user back to the number after the message; the value itself is left as typed
        // for correction.
        DBEdit28->setFocus();
    }
}

// Runs an ordered list of steps before the row is written. The list is static and built once, so
// its functions capture nothing and receive the current screen as t; capturing this would tie
// later screens to the first one. Some steps only complete the row and return false, and later
// steps may read what they changed, so the order matters.
void TF_Entidade2_Terceiro::qryFuncionarioBeforePost(TDataSet*)
{
    using Tela = TF_Entidade2_Terceiro;
    // The refusals about the company turn to "Dados Pessoais" and focus the company.
    static const entities::TRecusa voltaEmpresa = {
        .icone = MsgKind::Information, .controle = "dbeEmpresa", .abas = {"TabSheet4"}};
    // A group has a name, an optional condition and its steps; a step that returns true refuses
    // the post with its message. The driver's group has a condition, so its address and CNH are
    // demanded only when Motorista holds. The company comes first because the two steps after it
    // concern the row within a company.
    static const std::vector<entities::TGrupoVerificacoes<Tela>> grupos = {
        {"a linha",
         {},
         {
             // A row without a company would never be found again by the role query.
             {"a empresa",
              [](Tela& t) { return t.Campo("CODIGO_EMPRESA")->IsNull(); },
              {.icone = MsgKind::Warning,
               .mensagem = "Preencha o campo código da empresa.",
               .controle = "dbeEmpresa",
               .abas = {"TabSheet4"},
               .titulo = "Campo não preenchido!"}},
             {"uma linha nova de uma entidade empregada na empresa",
              [](Tela& t) { return entities::JaEmpregado(t.qryFuncionario, entities::TPessoal::Terceiro); }, voltaEmpresa,
              [](Tela& t) { return entities::MensagemJaEmpregado(t.qryFuncionario); }},
             {"a referência numérica de outra entidade",
              [](Tela& t) { return entities::ReferenciaAlheia(t.qryFuncionario, entities::TPessoal::Terceiro); }, voltaEmpresa,
              [](Tela& t) { return entities::MensagemReferenciaAlheia(t.qryFuncionario, entities::TPessoal::Terceiro); }},
         }},
        {"os dados do motorista que os parâmetros comerciais exigem",
         [](Tela& t) { return Motorista(t.Campo("CODIGO_FUNCAO")); },
         {
             {"o endereço",
              [](Tela& t) { return Vazio(t.Campo("ENDERECO")); },
              {MsgKind::Information,
               "É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do motorista!"}},
             {"a CNH",
              [](Tela& t) { return Vazio(t.Campo("CNH")); },
              {MsgKind::Information,
               "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!"}},
         }},
        {"os códigos e os complementos",
         {},
         {
             {"a chave da ocorrência SEFIP pelo código",
              [](Tela& t) {
                  // The user enters the code and the row also stores the key. An empty code clears
                  // the key, so no key of an earlier code stays behind.
                  if (!Vazio(t.Campo("CODIGO_OCORRENCIA_SEFIP")))
                      t.Campo("ID_OCORRENCIA_SEFIP")
                          ->SetValue(BuscaCampo(QStringLiteral("TAVRO_RH.OCORRENCIA_SEFIP"),
                                                QStringLiteral("ID_OCORRENCIA_SEFIP"), QStringLiteral("CODIGO_OCORRENCIA_SEFIP"),
                                                QString(), t.Campo("CODIGO_OCORRENCIA_SEFIP")->AsFloat()));
                  else
                      t.Campo("ID_OCORRENCIA_SEFIP")->Clear();
                  // False lets the post go on: this step fills a column and refuses nothing.
                  return false;
              }},
             {"as permissões que dependem de outra, apagadas com ela",
              [](Tela& t) {
                  // Also a completion, done inside the helper on the row being posted.
                  entities::LimpaPermissoesDependentes(t.qryFuncionario);
                  return false;
              }},
             {"as chaves dos códigos da linha",
              [](Tela& t) {
                  // Each pair is the key column to fill and the code it comes from. The table name
                  // is derived from the code's name, so a code may be added here only if TAVRO_RH
                  // has a table of that name with matching ID_ and CODIGO_ columns.
                  const std::pair<const char*, const char*> codigos[] = {
                      {"ID_FPAS", "CODIGO_FPAS"},
                      {"ID_ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL"},
                      {"ID_NACIONALIDADE", "CODIGO_NACIONALIDADE"},
                      {"ID_NACIONALIDADE_PAI", "CODIGO_NACIONALIDADE_PAI"},
                      {"ID_NACIONALIDADE_MAE", "CODIGO_NACIONALIDADE_MAE"},
                      {"ID_COR_RACA", "CODIGO_COR_RACA"},
                      {"ID_VINCULO_EMPREGATICIO", "CODIGO_VINCULO_EMPREGATICIO"},
                      {"ID_GRAU_INSTRUCAO", "CODIGO_GRAU_INSTRUCAO"},
                  };
                  // CODIGO_NACIONALIDADE_PAI loses its first seven characters and becomes
                  // NACIONALIDADE_PAI, then loses the suffix and becomes NACIONALIDADE. The lookup
                  // thus reads ID_NACIONALIDADE from TAVRO_RH.NACIONALIDADE by
                  // CODIGO_NACIONALIDADE.
                  for (const auto& [id, codigo] : codigos) {
                      // The code table is named after the code: CODIGO_NACIONALIDADE_PAI is a row of NACIONALIDADE.
                      QString tabela = QString::fromLatin1(codigo).mid(7);
                      // Both suffixes are four characters long, which is what the fixed chop
                      // relies on.
                      for (const char* sufixo : {"_PAI", "_MAE"})
                          if (tabela.endsWith(QLatin1String(sufixo)))
                              tabela.chop(4);
                      // The search column is rebuilt from the shortened name, as the father's and
                      // mother's columns exist in the third party row and not in the code table.
                      const QString chave = QStringLiteral("CODIGO_") + tabela;
                      // A null code writes a null key, so the pair is emptied together.
                      t.Campo(id)->SetValue(t.Campo(codigo)->IsNull()
                                                ? QVariant()
                                                : BuscaCampo(QStringLiteral("TAVRO_RH.") + tabela, QStringLiteral("ID_") + tabela,
                                                             chave, QString(), t.Campo(codigo)->AsFloat()));
                  }
                  return false;
              }},
             {"o tipo da deficiência: apagado sem deficiência, exigido com ela",
              [](Tela& t) { return entities::SemTipoDeficiencia(t.qryFuncionario); },
              {MsgKind::Information, "Informar o Tipo da Deficiência !", "cbTipoDeficiencia"}},
             {"o número do PIS/PASEP",
              [](Tela& t) {
                  // Read from the edit and not from the field, as in DBEdit28Exit, so both places
                  // judge the same text.
                  const QString pis = t.DBEdit28->text().trimmed();
                  return !pis.isEmpty() && PisInvalido(pis);
              },
              {MsgKind::Error, "Número do PIS/PASEP Inválido!"}},
             {"o direito de cancelar a ordem de compra de gado pelo valor mostrado",
              [](Tela& t) {
                  // Copies the value shown into the row just before it is written.
                  entities::CopiaCancelaOrdemGado(t.qryFuncionario);
                  return false;
              }},
             {"o nome da mãe de um proprietário de veículo",
              [](Tela& t) { return Vazio(t.Campo("NOME_MAE")) && Proprietario(); },
              {MsgKind::Error, "É Necessário Informar o Nome da Mãe!"}},
             {"uma seguradora que não existe",
              [](Tela& t) {
                  // An insurer is optional, so only a filled id is looked up. The statement yields
                  // 1 when the insurer exists and null when it does not, and null refuses the
                  // post.
                  return !t.Campo("ID_SEGURADORA")->IsNull() &&
                         entities::PrimeiroValor(
                             QStringLiteral(
                                 "SELECT /*PRG #4375*/ 1 FROM TAVRO_FIS.SEGURADORA WHERE ID_SEGURADORA = :ID_SEGURADORA"),
                             {{QStringLiteral("ID_SEGURADORA"), t.Campo("ID_SEGURADORA")->AsFloat()}})
                             .isNull();
              },
              {MsgKind::Error, "ATENÇÃO! Seguradora não localizada. Por favor verifique."}},
         }},
    };
    // Passes this screen as the t of every function above. The handler does nothing afterwards, so
    // the effect of a refusal is decided entirely inside this call.
    entities::Verifica<Tela>(*this, grupos);
}

// Tells whether the entity's CPF/CNPJ is found among the vehicle owners. The post asks this only
// when the mother's name is blank, so the query is spared in the usual case.
bool TF_Entidade2_Terceiro::Proprietario()
{
    // The query belongs to the detail screen, so that form must exist when a row is posted. The
    // query stays open on return.
    TQuery* proprietario = F_Entidade2_Detalhe->Q_Proprietario;
    // Closed first because opening an already open query would keep the rows of the previous
    // CPF/CNPJ.
    proprietario->Close();
    proprietario->ParamByName(QStringLiteral("cpf_cnpj")).SetAsString(EntidadeDetalhe("CPF_CNPJ").toString());
    proprietario->Open();
    return !proprietario->IsEmpty();
}
