// The employee row's rules: the new row's defaults (the column table), the entity's data, the
// employee code and the registration number; the company exit (its FPAS and number), the numeric
// reference, the PIS/PASEP and database-user exits; and the checks and completions before a post,
// in their order.

#include "entities/componentes.h"
#include "entities/papeis/dados_pessoal.h"
#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/verificacoes.h"
#include "entities/papeis/colunas_pessoal.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QCheckBox>
#include <QToolButton>

#include <memory>

using namespace tavro;
using namespace tavro::ui;

namespace {

// Read afresh on each call. "E" makes the registration number the employee code, "R" counts it
// within the company, and anything else, an empty setting included, draws it from a sequence (see
// NumeroRe).
QString RegraRe()
{
    return GetConfiguracao(QStringLiteral("CODIGO_RE_FUNCIONARIO")).toString().trimmed();
}

// The column holds nothing or blanks.
bool Vazio(TField* f)
{
    // Text of blanks only counts as missing, so it fails the driver checks and clears the SEFIP
    // key just as a null does.
    return f->IsNull() || f->AsString().trimmed().isEmpty();
}

}  // namespace

// The highest registration number plus one, counted in one company when empresa is valid and over
// the whole table when it is not. A highest number of 57 gives 58; without rows MAX is null and
// NVL turns it into 1. Gaps below the highest number are not filled.
double TF_Entidade2_Funcionario::ProximoRe(const QVariant& empresa) const
{
    const QString sql =
        empresa.isValid()
            ? QStringLiteral(
                  "SELECT /*PRG #4375*/ NVL(MAX(CODIGO_RE)+1,1) FROM TAVRO_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = :empresa")
            : QStringLiteral("SELECT /*PRG #4375*/ NVL(MAX(CODIGO_RE)+1,1) FROM TAVRO_RH.FUNCIONARIO");
    QVariantMap p;
    if (empresa.isValid())
        p.insert(QStringLiteral("empresa"), empresa);
    return entities::PrimeiroValor(sql, p).toDouble();
}

// Fills the inserted row in memory: defaults first, then the data of the entity on the detail
// screen, last the two numbers. The order matters, since the entity's values overwrite a default
// set for the same column. Nothing is posted here.
void TF_Entidade2_Funcionario::qryFuncionarioAfterInsert(TDataSet*)
{
    auto campo = [this](const char* nome) { return qryFuncionario->FieldByName(QString::fromLatin1(nome)); };
    SetCaption(QStringLiteral("Funcionário: ") + EntidadeDetalhe("CODIGO_ENTIDADE").toString() + QStringLiteral(" - ") +
               EntidadeDetalhe("NOME").toString());
    campo("ID_ENTIDADE")->SetValue(EntidadeDetalhe("ID_ENTIDADE"));
    entities::AplicaPadroes(qryFuncionario, entities::TPessoal::Funcionario);
    if (campo("DEFICIENTE_FISICO")->AsInteger() == 0)
        campo("TIPO_DEFICIENCIA")->Clear();
    // The select joins these columns from TAVRO_VEN.ENTIDADE, so a new row lacks them until they
    // are copied from the detail screen, where they carry the same names.
    for (const char* c : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL"})
        campo(c)->SetValue(EntidadeDetalhe(c));
    campo("FONE")->SetAsString(EntidadeDetalhe("FONE").toString());
    campo("NASCIMENTO_ENTIDADE")->SetValue(EntidadeDetalhe("DATA_NASCIMENTO"));
    campo("RG_INSCRICAO")->SetValue(EntidadeDetalhe("NUMERO_RG"));
    const double id = EntidadeDetalhe("ID_ENTIDADE").toDouble();
    const bool temLinha =
        !entities::PrimeiroValor(QStringLiteral("SELECT /*PRG #4375*/ 1 FROM TAVRO_RH.FUNCIONARIO WHERE ID_ENTIDADE = :id"),
                                 {{QStringLiteral("id"), id}})
             .isNull();
    // The first employment takes the entity's id as employee code; a later one, in whichever
    // company, cannot repeat it. Entity 120 without a row gets code 120; once it has a row, the
    // next code comes from TAVRO_VEN.SQ_ENTIDADE.
    const double codigo = temLinha ? GetSequencia(QStringLiteral("TAVRO_VEN.SQ_ENTIDADE")) : id;
    campo("CODIGO_FUNCIONARIO")->SetAsFloat(codigo);
    // No company is passed, so under rule "R" this is a first proposal counted over the whole
    // table; dbeEmpresaExit replaces it once a company is entered. Rule "E" needs the code set
    // just above.
    campo("CODIGO_RE")->SetAsFloat(NumeroRe(codigo, QVariant()));
}

// codigoFuncionario matters only under "E" and empresa only under "R". The sequence branch draws a
// value on each call, so a second call for the same row gives another number.
double TF_Entidade2_Funcionario::NumeroRe(double codigoFuncionario, const QVariant& empresa) const
{
    const QString regra = RegraRe();
    if (regra == QLatin1String("E"))
        return codigoFuncionario;
    if (regra == QLatin1String("R"))
        return ProximoRe(empresa);
    return GetSequencia(QStringLiteral("TAVRO_RH.SQ_CODIGO_RE"));
}

// Returns the FPAS code and description from the company's payroll parameters. Without such a row,
// or with an invalid empresa (in SQL a comparison with null matches nothing), both values are
// invalid, and dbeEmpresaExit writes them as they are, which empties the two fields.
std::pair<QVariant, QVariant> TF_Entidade2_Funcionario::FpasDaEmpresa(const QVariant& empresa) const
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG #4375*/ F.CODIGO_FPAS, F.DESCRICAO\n"
                       "  FROM TAVRO_RH.FPAS F\n"
                       "  JOIN TAVRO_RH.PARAMETRO_FOLHA P ON P.ID_FPAS = F.ID_FPAS\n"
                       " WHERE P.CODIGO_EMPRESA = :codigo_empresa"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(empresa);
    q.Open();
    if (q.IsEmpty())
        return {};
    return {q.Fields(0)->Value(), q.Fields(1)->Value()};
}

// Completes the row when the user leaves the company field. It returns at once outside edit state,
// because a field can only be written while the dataset is in edit or insert.
void TF_Entidade2_Funcionario::dbeEmpresaExit(QObject*)
{
    if (!EmEdicao())
        return;
    TField* empresa = qryFuncionario->FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    if (!empresa->AsString().trimmed().isEmpty())
        qryFuncionario->FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))
            ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIS.Empresa"), QStringLiteral("RAZAO_SOCIAL"),
                                  QStringLiteral("CODIGO_EMPRESA"), QString(), empresa->AsFloat()));
    if (GetConfiguracao(QStringLiteral("utiliza_folha_pagamento")).toInt() == 1) {
        const auto [codigo, descricao] = FpasDaEmpresa(empresa->IsNull() ? QVariant() : QVariant(empresa->AsFloat()));
        qryFuncionario->FieldByName(QStringLiteral("CODIGO_FPAS"))->SetValue(codigo);
        qryFuncionario->FieldByName(QStringLiteral("DESCRICAO_FPAS"))->SetValue(descricao);
    }
    // Leaving the field unchanged must not renumber the employee. An inserted row has no stored
    // company to compare with, so it counts as changed; in a stored row, going from company 1 to 2
    // takes the next number of 2, while staying at 1 keeps the number.
    const bool mudou = qryFuncionario->State() == dsInsert || empresa->OldValue().toString() != empresa->AsString();
    if (mudou && RegraRe() == QLatin1String("R") && !empresa->IsNull())
        qryFuncionario->FieldByName(QStringLiteral("CODIGO_RE"))->SetAsFloat(ProximoRe(empresa->AsFloat()));
}

// Proposes the highest numeric reference plus one over the employees of all companies, or 1 when
// there is none. The number is not reserved; the check before the post looks at it again.
void TF_Entidade2_Funcionario::SpeedButton2Click(QObject*)
{
    if (!EmEdicao())
        return;
    qryFuncionario->FieldByName(QStringLiteral("REFERENCIA_NUMERICA"))
        ->SetValue(entities::PrimeiroValor(
            QStringLiteral("SELECT /*PRG #4375*/ NVL(max(F.REFERENCIA_NUMERICA),0) + 1 FROM TAVRO_RH.FUNCIONARIO F")));
    if (PodeFocar(dbeReferenciaNumerica))
        dbeReferenciaNumerica->setFocus();
}

// The database decides through TAVRO.VALIDA_PIS. An empty field passes, and a null result converts
// to 0 and counts as invalid. The exit warns and returns the focus without changing the row.
void TF_Entidade2_Funcionario::dbePisPasepExit(QObject*)
{
    const QString pis = dbePisPasep->text().trimmed();
    if (pis.isEmpty())
        return;
    if (entities::PrimeiroValor(QStringLiteral("SELECT /*PRG #4375*/ TAVRO.VALIDA_PIS(:PIS) \"RESULT\" FROM DUAL"),
                                {{QStringLiteral("PIS"), pis}})
            .toInt() == 0) {
        MessageDlg(QStringLiteral("Número do PIS/PASEP Inválido!"), MsgKind::Error, kOK);
        dbePisPasep->setFocus();
    }
}

// Stops with Abort when USERNAME names no database role that is a member of TAVRO_USER; an empty
// name passes. Names are compared in upper case, so "user1" finds "USER1". pg_auth_members lists
// direct memberships, so a role holding TAVRO_USER only through another role is not found.
void TF_Entidade2_Funcionario::VerificaUsuario()
{
    const QString nome = qryFuncionario->FieldByName(QStringLiteral("USERNAME"))->AsString();
    if (nome.isEmpty())
        return;
    // An account of exactly that name granted TAVRO_USER.
    const QVariant existe = entities::PrimeiroValor(QStringLiteral("SELECT /*PRG #4375*/ 1\n"
                                                                   "  FROM pg_catalog.pg_roles U\n"
                                                                   "  JOIN pg_catalog.pg_auth_members M ON M.member = U.oid\n"
                                                                   "  JOIN pg_catalog.pg_roles R ON R.oid = M.roleid\n"
                                                                   " WHERE upper(U.rolname) = upper(:name)\n"
                                                                   "   AND upper(R.rolname) = 'TAVRO_USER'"),
                                                    {{QStringLiteral("name"), nome}});
    if (existe.isNull()) {
        MessageDlg(QStringLiteral("Este usuário não está criado no banco de dados, verifique!"), MsgKind::Warning, kOK);
        Abort();
    }
}

namespace {

// The refusal of a new row of an entity the company already employs.
// The ledger accounts with the row's number of its company or of a company it is a branch of:
// key, active mark and whether it has children.
std::unique_ptr<TQuery> ContaDaEmpresa(TF_Entidade2_Funcionario& t)
{
    // The caller owns the open query. Three entries of the table below use it: two refuse an
    // inactive account or one with children, the third stores the key. Each runs it again for
    // itself.
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().SetText(
        QStringLiteral("SELECT /*PRG #4375*/ c.codigo_conta_contabil, c.ativa,\n"
                       "       pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) possui_filhos\n"
                       "  FROM TAVRO_FIS.Conta_Contabil c\n"
                       " WHERE c.conta = :numero_conta\n"
                       "   AND (c.codigo_empresa = :codigo_empresa\n"
                       "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM tavro_fis.filial f\n"
                       "                                 WHERE f.codigo_empresa_filial = :codigo_empresa))"));
    q->ParamByName(QStringLiteral("numero_conta")).SetAsString(t.Campo("NUMERO_CONTA")->AsString());
    // One value serves both places where the SQL names it. For company 5, a branch of company 1,
    // the accounts of 5 and of 1 both qualify.
    q->ParamByName(QStringLiteral("codigo_empresa")).SetValue(t.Campo("CODIGO_EMPRESA")->Value());
    q->Open();
    return q;
}

}  // namespace

// Works through a table of groups in the order written. An entry's function returns true to refuse
// the post; those that only fill in or clear fields return false. The order counts: the ledger
// account is checked before its key is stored. A group's own function, where given, decides
// whether its entries apply.
void TF_Entidade2_Funcionario::qryFuncionarioBeforePost(TDataSet*)
{
    using Tela = TF_Entidade2_Funcionario;
    using entities::TVerificacao;
    // Built on the first post and shared by all later ones, also from other instances of the
    // screen. The functions therefore capture nothing and take the screen as t; a captured pointer
    // would outlive its screen.
    static const std::vector<entities::TGrupoVerificacoes<Tela>> grupos = {
        {"a linha",
         {},
         {
             {"uma linha nova de uma entidade já empregada na empresa",
              [](Tela& t) { return entities::JaEmpregado(t.qryFuncionario, entities::TPessoal::Funcionario); },
              {.icone = MsgKind::Information, .controle = "dbeEmpresa", .abas = {"tsGeral"}},
              [](Tela& t) { return entities::MensagemJaEmpregado(t.qryFuncionario); }},
             {"a referência numérica de outra entidade",
              [](Tela& t) { return entities::ReferenciaAlheia(t.qryFuncionario, entities::TPessoal::Funcionario); },
              {.icone = MsgKind::Information, .abas = {"tsGeral"}},
              [](Tela& t) { return entities::MensagemReferenciaAlheia(t.qryFuncionario, entities::TPessoal::Funcionario); }},
         }},
        {"os dados do motorista que os parâmetros comerciais exigem",
         [](Tela& t) {
             // The functions match when both are empty or both hold the same number; with just one
             // of them empty they differ.
             const QVariant motorista = GetConfiguracao(QStringLiteral("CODIGO_FUNCAO_MOTORISTA"));
             TField* f = t.Campo("CODIGO_FUNCAO");
             const QVariant funcao = f->IsNull() ? QVariant() : QVariant(f->AsFloat());
             const bool mesmaFuncao = (motorista.isNull() && funcao.isNull()) ||
                                      (!motorista.isNull() && !funcao.isNull() && motorista.toDouble() == funcao.toDouble());
             // The query on the current company's commercial parameters runs only for a matching
             // function with the payroll tab visible. Without a parameter row the null converts to
             // 0, and the driver's data stay optional.
             return mesmaFuncao && t.tsFolhaPagamento->TabVisible() &&
                    entities::PrimeiroValor(
                        QStringLiteral(
                            "SELECT /*PRG #4375*/ obrigatorio_motorista_Cte FROM TAVRO_VEN.PARAMETROS WHERE codigo_empresa = :empresa"),
                        {{QStringLiteral("empresa"), GetEmpresaAtual()}})
                            .toInt() == 1;
         },
         {
             {"o endereço",
              [](Tela& t) { return Vazio(t.Campo("ENDERECO")); },
              {MsgKind::Information,
               "É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do motorista!"}},
             {"a CNH",
              [](Tela& t) { return Vazio(t.Campo("CNH")); },
              {MsgKind::Information,
               "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!"}},
             {"o número do PIS",
              [](Tela& t) { return Vazio(t.Campo("NUMERO_PIS")); },
              {MsgKind::Information,
               "É obrigatório informar O número do PIS quando parâmetro Comercial obriga validar os dados do motorista!"}},
         }},
        {"o número de registro pela numeração da empresa",
         [](Tela&) { return RegraRe() == QLatin1String("R"); },
         {
             {"um número de registro de outro funcionário da empresa: o próximo, uma vez confirmado",
              [](Tela& t) {
                  TQuery q;
                  q.SetDatabaseName(QStringLiteral("Data_Base"));
                  q.SQL().SetText(
                      QStringLiteral("SELECT /*PRG #4375*/ codigo_funcionario, nome FROM TAVRO_RH.FUNCIONARIO\n"
                                     " WHERE codigo_empresa = :codigo_empresa AND codigo_re = :codigo_re\n"
                                     " ORDER BY codigo_funcionario"));
                  q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(t.Campo("CODIGO_EMPRESA")->Value());
                  q.ParamByName(QStringLiteral("codigo_re")).SetValue(t.Campo("CODIGO_RE")->Value());
                  q.Open();
                  if (q.IsEmpty() || q.Fields(0)->AsFloat() == t.Campo("CODIGO_FUNCIONARIO")->AsFloat())
                      return false;
                  // Worked out before the question because the text shows it, and this same value
                  // is stored after a Yes. If 12 is taken and the company's highest number is 40,
                  // the user is asked to accept 41.
                  const double proximo = t.ProximoRe(t.Campo("CODIGO_EMPRESA")->Value());
                  const int resposta = MessageDlg(
                      QStringLiteral("Número de Registro ") + t.Campo("CODIGO_RE")->AsString() +
                          QStringLiteral(" já cadastrado para o funcionário \"") + q.Fields(1)->AsString().toUpper() +
                          QStringLiteral("\", na empresa ") + t.Campo("CODIGO_EMPRESA")->AsString() + QStringLiteral(" - ") +
                          t.Campo("RAZAO_SOCIAL_EMPRESA")->AsString() + QStringLiteral(", será gravado o número ") +
                          QString::number(proximo, 'f', 0) + QStringLiteral(", confirma o novo número?"),
                      MsgKind::Confirmation, kYesNo);
                  // Any answer but Yes refuses the post. The question has already given the
                  // reason, so this entry has no text of its own; the page to correct is opened
                  // unless the payroll tab is hidden.
                  if (resposta != mrYes) {
                      if (t.tsFolhaPagamento->TabVisible()) {
                          t.PageControl1->SetActivePage(t.tsFolhaPagamento);
                          t.PageControl3->SetActivePage(t.TabSheet8);
                      }
                      return true;
                  }
                  t.Campo("CODIGO_RE")->SetAsFloat(proximo);
                  return false;
              },
              {.controle = "dbeCodigoRE"}},
         }},
        {"os códigos e os complementos",
         {},
         {
             // A code without its row is refused: it has no id to store.
             {"a chave da ocorrência SEFIP pelo código",
              [](Tela& t) {
                  // The user types the code and the row stores the id. A blank code clears the id,
                  // so the key of an earlier code does not stay behind.
                  if (Vazio(t.Campo("CODIGO_OCORRENCIA_SEFIP"))) {
                      t.Campo("ID_OCORRENCIA_SEFIP")->Clear();
                      return false;
                  }
                  const QVariant id = BuscaCampo(QStringLiteral("TAVRO_RH.OCORRENCIA_SEFIP"),
                                                 QStringLiteral("ID_OCORRENCIA_SEFIP"), QStringLiteral("CODIGO_OCORRENCIA_SEFIP"),
                                                 QString(), t.Campo("CODIGO_OCORRENCIA_SEFIP")->AsFloat());
                  if (id.isNull())
                      return true;
                  t.Campo("ID_OCORRENCIA_SEFIP")->SetAsFloat(id.toDouble());
                  return false;
              },
              {MsgKind::Error, "Código de Ocorrência SEFIP não cadastrado!"}},
             {"as permissões que dependem de outra, apagadas com ela",
              [](Tela& t) {
                  entities::LimpaPermissoesDependentes(t.qryFuncionario);
                  if (t.Campo("APROVACAO_PAGAMENTO")->AsInteger() != 1)
                      t.Campo("APROVACAO_MODO")->SetAsString(QStringLiteral("N"));
                  // The way back from qryFuncionarioAfterOpen, which ticks the box from
                  // APROVACAO_ORCAMENTO. Unticked writes "N"; ticked leaves the value already in
                  // the row.
                  if (!t.CheckBox1->isChecked())
                      t.Campo("APROVACAO_ORCAMENTO")->SetAsString(QStringLiteral("N"));
                  return false;
              }},
             {"as chaves dos códigos da linha",
              [](Tela& t) {
                  // Each line gives the row's key column, the lookup table, that table's code
                  // column and the row's code column. The key's name also serves as the column
                  // read, nationality apart.
                  static const struct {
                      const char* id;
                      const char* tabela;
                      const char* chave;
                      const char* codigo;
                  } ids[] = {
                      {"ID_FPAS", "tavro_rh.fpas", "codigo_fpas", "CODIGO_FPAS"},
                      {"ID_ESTADO_CIVIL", "TAVRO_rh.estado_civil", "codigo_estado_civil", "CODIGO_ESTADO_CIVIL"},
                      {"ID_NACIONALIDADE", "tavro_rh.nacionalidade", "codigo_nacionalidade", "CODIGO_NACIONALIDADE"},
                      {"ID_NACIONALIDADE_PAI", "tavro_rh.nacionalidade", "codigo_nacionalidade", "CODIGO_NACIONALIDADE_PAI"},
                      {"ID_NACIONALIDADE_MAE", "tavro_rh.nacionalidade", "codigo_nacionalidade", "CODIGO_NACIONALIDADE_MAE"},
                      {"ID_COR_RACA", "tavro_rh.cor_raca", "codigo_cor_raca", "CODIGO_COR_RACA"},
                      {"ID_VINCULO_EMPREGATICIO", "tavro_rh.vinculo_empregaticio", "codigo_vinculo_empregaticio",
                       "CODIGO_VINCULO_EMPREGATICIO"},
                      {"ID_GRAU_INSTRUCAO", "tavro_rh.grau_instrucao", "codigo_grau_instrucao", "CODIGO_GRAU_INSTRUCAO"},
                  };
                  for (const auto& i : ids) {
                      TField* codigo = t.Campo(i.codigo);
                      const QString tabela = QString::fromLatin1(i.tabela);
                      const QString id = QString::fromLatin1(i.id).toLower();
                      // The employee's and both parents' nationality come from one table, so all
                      // three read id_nacionalidade; the lower-case name of ID_NACIONALIDADE_PAI
                      // would not fit it. A null code clears its key, so a removed code leaves no
                      // old key behind.
                      t.Campo(i.id)->SetValue(codigo->IsNull()
                                                  ? QVariant()
                                                  : BuscaCampo(tabela,
                                                               tabela.endsWith(QLatin1String("nacionalidade"))
                                                                   ? QStringLiteral("id_nacionalidade")
                                                                   : id,
                                                               QString::fromLatin1(i.chave), QString(), codigo->AsFloat()));
                  }
                  return false;
              }},
             {"a conta contábil ativa",
              [](Tela& t) {
                  auto q = ContaDaEmpresa(t);
                  // An account number that is not found passes this check and the next; the entry
                  // that stores the key then clears CONTA_CONTABIL.
                  return !q->IsEmpty() && q->FieldByName(QStringLiteral("ativa"))->AsInteger() == 0;
              },
              {MsgKind::Error, "A conta contábil não está ativa !"}},
             {"a conta contábil do último nível",
              [](Tela& t) {
                  auto q = ContaDaEmpresa(t);
                  return !q->IsEmpty() && q->FieldByName(QStringLiteral("possui_filhos"))->AsFloat() > 0;
              },
              {MsgKind::Error, "A conta contábil não é do último nível !"}},
             {"a chave da conta contábil pelo número",
              [](Tela& t) {
                  auto q = ContaDaEmpresa(t);
                  if (q->IsEmpty())
                      t.Campo("CONTA_CONTABIL")->Clear();
                  else
                      t.Campo("CONTA_CONTABIL")->SetValue(q->FieldByName(QStringLiteral("codigo_conta_contabil"))->Value());
                  return false;
              }},
             {"o último exame: a data de admissão quando a admissão mudou e não há exame",
              [](Tela& t) {
                  // A null admission becomes an invalid QDateTime, which differs from a valid
                  // date, so filling in an empty admission counts as a change. An exam date
                  // already in the row is kept.
                  TField* admissao = t.Campo("DATA_ADMISSAO");
                  const QDateTime data = admissao->IsNull() ? QDateTime() : admissao->AsDateTime();
                  if (data != t.oldDataAdmissao && t.Campo("DATA_ULTIMO_EXAME")->IsNull() && !admissao->IsNull())
                      t.Campo("DATA_ULTIMO_EXAME")->SetValue(admissao->Value());
                  return false;
              }},
             {"o tipo da deficiência: apagado sem deficiência, exigido com ela",
              [](Tela& t) { return entities::SemTipoDeficiencia(t.qryFuncionario); },
              {MsgKind::Information, "Informar o Tipo da Deficiência !"}},
             {"o direito de cancelar a ordem de compra de gado pelo valor mostrado",
              [](Tela& t) {
                  // CANCELAR_OC_GADO, the value shown, is an NVL expression in the select and not
                  // a table column, so the stored right has to follow it here.
                  entities::CopiaCancelaOrdemGado(t.qryFuncionario);
                  return false;
              }},
             {"o usuário do banco sem brancos em volta",
              [](Tela& t) {
                  if (!t.Campo("USERNAME")->IsNull())
                      t.Campo("USERNAME")->SetAsString(t.Campo("USERNAME")->AsString().trimmed());
                  return false;
              }},
             {"uma seguradora que não existe",
              [](Tela& t) {
                  return !t.Campo("ID_SEGURADORA")->IsNull() &&
                         entities::PrimeiroValor(
                             QStringLiteral("SELECT /*PRG #4375*/ 1 FROM TAVRO_FIS.SEGURADORA WHERE ID_SEGURADORA = :id"),
                             {{QStringLiteral("id"), t.Campo("ID_SEGURADORA")->AsFloat()}})
                             .isNull();
              },
              {MsgKind::Error, "ATENÇÃO! Seguradora não localizada. Por favor verifique."}},
             {"um funcionário demitido não fica com usuário do banco",
              [](Tela& t) {
                  // Reads SITUACAO, not the dismissal date that Demitido tests. Standing last, it
                  // drops the name the earlier entry trimmed.
                  if (t.Campo("SITUACAO")->AsString() == QLatin1String("D"))
                      t.Campo("USERNAME")->Clear();
                  return false;
              }},
         }},
    };
    entities::Verifica<Tela>(*this, grupos);
}
