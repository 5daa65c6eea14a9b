/*
 * Holds the nine roles as one constant table and derives from it the role-key lookup, the role
 * orders and the texts the screens use. A second map lists which entity fields are copied into
 * which role table. PreencheEntidade loads a record from a dataset row, SqlCopia turns a map entry
 * into an UPDATE, and ValorCampo supplies the value for each of its parameters. The tables don't
 * change after they are built, so the functions keep no state between calls, and the compiler
 * checks the role table's order.
 */
#include "entities/entidade/entidade.h"

#include "platform/core/exceptions.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"

// Overwrites the record's fields one by one from the current row, so a record used before keeps
// nothing of its old row except Aprovacao and DataValidade. A column read here must be in the
// dataset's query.
void PreencheEntidade(const TDataSet& e, TEntidade& r)
{
    auto texto = [&](const char* campo) { return e.FieldByName(QString::fromLatin1(campo))->AsString(); };
    r.ID = e.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsInteger();
    r.CodigoEntidade = e.FieldByName(QStringLiteral("CODIGO_ENTIDADE"))->AsInteger();
    // Keeps just the first letter of the column; an empty text stays empty.
    r.TipoPessoa = texto("TIPO_ENTIDADE").left(1);
    r.CGC = texto("CPF_CNPJ");
    r.IE = texto("RG_INSCRICAO");
    r.Nome = texto("NOME");
    TField* nascimento = e.FieldByName(QStringLiteral("DATA_NASCIMENTO"));
    // A null date becomes an invalid QDateTime, which ValorCampo later turns back into Null.
    r.DataNascimento = nascimento->IsNull() ? QDateTime() : nascimento->AsDateTime();
    r.Fantasia = texto("FANTASIA");
    r.CEP = texto("CEP");
    r.Endereco = texto("ENDERECO");
    r.Numero = texto("NUMERO");
    r.Bairro = texto("BAIRRO");
    r.Cidade = texto("CIDADE");
    r.UF = texto("UF");
    r.CaixaPostal = texto("CAIXA_POSTAL");
    r.EMail = texto("E_MAIL");
    r.Fone = texto("FONE");
    r.FAX = texto("FAX");
    r.Obs = texto("OBSERVACAO");
    r.Celular = texto("CELULAR");
}

namespace tavro::entities {

namespace {

// The three queries kept apart list their columns by name and, like every role query in the table,
// select by :ID_ENTIDADE.
constexpr const char* kConsultaFornecedor =
    "SELECT F.ID_ENTIDADE, F.CODIGO_FORNECEDOR, F.TIPO_PESSOA, F.CGC, F.INSCRICAO_ESTADUAL, F.RAZAO_SOCIAL,\n"
    "       F.NOME_FANTASIA, F.CEP, F.ENDERECO, F.NUMERO, F.BAIRRO, F.CIDADE, F.UF, F.CAIXA_POSTAL, F.E_MAIL,\n"
    "       F.FONE, F.FAX\n"
    "  FROM TAVRO_MAT.FORNECEDOR F\n"
    " WHERE F.ID_ENTIDADE = :ID_ENTIDADE";
constexpr const char* kConsultaRepresentante =
    "SELECT R.ID_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_PESSOA, R.CGC_CPF, R.INSCRICAO_ESTADUAL_RG,\n"
    "       R.RAZAO_SOCIAL, R.NOME_FANTASIA, R.CEP, R.ENDERECO, R.NUMERO, R.BAIRRO, R.CIDADE, R.UF,\n"
    "       R.CAIXA_POSTAL, R.E_MAIL, R.FONE, R.FAX, R.FONE_CELULAR\n"
    "  FROM TAVRO_FIN.REPRESENTANTE R\n"
    " WHERE R.ID_ENTIDADE = :ID_ENTIDADE";
constexpr const char* kConsultaTransportadora =
    "SELECT T.SEQUENCIAL_TRANSPORTADORA, T.ID_ENTIDADE, T.CGC, T.INSCRICAO_ESTADUAL, T.RAZAO_SOCIAL, T.CEP,\n"
    "       T.ENDERECO, T.NUMERO, T.BAIRRO, T.CIDADE, T.UF, T.TELEFONE, T.FAX\n"
    "  FROM TAVRO_VEN.TRANSPORTADORA T\n"
    " WHERE T.ID_ENTIDADE = :ID_ENTIDADE";

// InfoPapel indexes this table by the enum value, so a row's position is part of its meaning.
// Funcionario and Terceiro share TAVRO_RH.FUNCIONARIO and are told apart by TIPO, 'PR' or 'TR', in
// both query and removal; their removals also leave rows with a DATA_DEMISSAO alone. The Assessor
// query adds a row with zero ids when just the relationship exists, so the role is found without a
// row of its own. Each :OLD_ parameter of a removal needs its column in the role query, as with
// SEQUENCIAL_TRANSPORTADORA for the carrier.
constexpr std::array<TPapelInfo, kPapeis> kPapeisTabela{{
    {Papel::Assessor, 6, "Assessor", "CODIGO_TIPO_ASSESSOR", "Assessor Pecuário", "Assessor Pecuário", "CheckBox1",
     "AssessorPecuario", 4, 7, "TAVRO_PEC.ASSESSOR_PECUARIO",
     "SELECT A.ID_ASSESSOR_PECUARIO, A.ID_ENTIDADE, A.ID_TIPO_COMISSAO\n"
     "  FROM TAVRO_PEC.ASSESSOR_PECUARIO A\n"
     " WHERE A.ID_ENTIDADE = :ID_ENTIDADE\n"
     "UNION ALL\n"
     "SELECT 0, R.ID_ENTIDADE, 0\n"
     "  FROM TAVRO_VEN.RELACIONAMENTO_ENTIDADE R\n"
     " WHERE R.ID_ENTIDADE = :ID_ENTIDADE\n"
     "   AND R.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE",
     "delete /*PRG#4370*/ from tavro_pec.assessor_pecuario\nwhere\n  ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO",
     "Deseja excluir os dados de assessor pecuário?", "TF_Entidade2_AssessorPecuario"},
    {Papel::Cliente, 1, "Cliente", "CODIGO_TIPO_CLIENTE", "Cliente", "Cliente", "CheckBox2", "Cliente", 1, 1, "TAVRO_FIN.CLIENTE",
     "SELECT /*PRG#4370*/ * FROM TAVRO_FIN.V_CLIENTE\nWHERE ID_ENTIDADE = :ID_ENTIDADE   \nORDER BY RAZAO_SOCIAL",
     "delete /*PRG#4370*/ from TAVRO_FIN.CLIENTE\nwhere\n  ID_ENTIDADE = :OLD_ID_ENTIDADE", "Deseja excluir os dados de cliente?",
     "TF_Entidade2_Cliente"},
    {Papel::Fornecedor, 3, "Fornecedor", "CODIGO_TIPO_FORNECEDOR", "Fornecedor", "Fornecedor", "CheckBox3", "Fornecedor", 3, 3,
     "TAVRO_MAT.FORNECEDOR", kConsultaFornecedor,
     "delete /*PRG#4370*/ from TAVRO_MAT.FORNECEDOR\nwhere\n  ID_ENTIDADE = :OLD_ID_ENTIDADE",
     "Deseja excluir os dados de fornecedor?", "TF_Entidade2_Fornecedor"},
    {Papel::Funcionario, 7, "Funcionario", "CODIGO_TIPO_FUNCIONARIO", "Funcionário", "Funcionário", "CheckBox4", "Funcionario", 7,
     6, "TAVRO_RH.FUNCIONARIO",
     "SELECT F.ID_ENTIDADE, F.NOME, F.DATA_NASCIMENTO, F.DATA_DEMISSAO, F.SITUACAO\n"
     "  FROM TAVRO_RH.FUNCIONARIO F\n"
     " WHERE F.ID_ENTIDADE = :ID_ENTIDADE\n"
     "   AND F.TIPO = 'PR'\n"
     " ORDER BY F.DATA_DEMISSAO DESC",
     "DELETE /*PRG#4370*/ FROM TAVRO_RH.FUNCIONARIO\nWHERE\n  ID_ENTIDADE = :OLD_ID_ENTIDADE\n"
     "  AND DATA_DEMISSAO IS NULL\n  and TIPO = 'PR'",
     "Deseja excluir os dados de funcionario?", "TF_Entidade2_Funcionario"},
    {Papel::Pecuarista, 5, "Pecuarista", "CODIGO_TIPO_PECUARISTA", "Pecuarista", "Pecuarista", "CheckBox5", "Pecuarista", 6, 5,
     "TAVRO_PEC.PECUARISTA",
     "SELECT R.ID_RELACIONAMENTO_ENTIDADE, R.ID_ENTIDADE, R.ID_TIPO_ENTIDADE\n"
     "  FROM TAVRO_VEN.RELACIONAMENTO_ENTIDADE R\n"
     " WHERE R.ID_ENTIDADE = :ID_ENTIDADE\n"
     "   AND R.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE",
     "delete /*PRG#4370*/ from TAVRO_PEC.PECUARISTA \nwhere  ID_ENTIDADE = :OLD_ID_ENTIDADE",
     "Deseja excluir os dados de pecuarista?", "TF_Entidade2_Pecuarista"},
    {Papel::Representante, 2, "Representante", "CODIGO_TIPO_REPRESENTANTE", "Agente", "Representante", "CheckBox6",
     "Representante", 2, 2, "TAVRO_FIN.REPRESENTANTE", kConsultaRepresentante,
     "delete /*PRG#4370*/ from TAVRO_FIN.REPRESENTANTE\nwhere\n  ID_ENTIDADE = :OLD_ID_ENTIDADE",
     "Deseja excluir os dados de representante?", "TF_Entidade2_Representante"},
    {Papel::Transportadora, 4, "Transportadora", "CODIGO_TIPO_TRANSPORTADORA", "Transportadora", "Transportadora", "CheckBox7",
     "Transportadora", 5, 4, "TAVRO_VEN.TRANSPORTADORA", kConsultaTransportadora,
     "delete /*PRG#4370*/ from TAVRO_VEN.TRANSPORTADORA\nwhere\n"
     "  SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA \nand\n  ID_ENTIDADE = :OLD_ID_ENTIDADE",
     "Deseja excluir os dados de transportadora?", "TF_Entidade2_Transportadora"},
    {Papel::Cooperado, 9, "Cooperado", "CODIGO_TIPO_COOPERADO", "Cooperado", "Cooperado", "CheckBox8", "Cooperado", 8, 8,
     "TAVRO_COOP.COOPERADO", "SELECT C.* FROM TAVRO_COOP.COOPERADO C WHERE C.ID_ENTIDADE = :ID_ENTIDADE",
     "delete /*PRG#4370*/ from TAVRO_COOP.COOPERADO\nwhere\n  ID_COOPERADO = :OLD_ID_COOPERADO",
     "Deseja excluir os dados do Cooperado?", "TF_Entidade2_Cooperado"},
    {Papel::Terceiro, 10, "Terceiro", "CODIGO_TIPO_TERCEIRO", "Terceiro", "Terceiro", "cbxTerceiro", "Terceiro", 9, 9,
     "TAVRO_RH.FUNCIONARIO",
     "SELECT F.ID_ENTIDADE, F.NOME, F.DATA_NASCIMENTO, F.DATA_DEMISSAO, F.SITUACAO\n"
     "  FROM TAVRO_RH.FUNCIONARIO F\n"
     " WHERE F.ID_ENTIDADE = :ID_ENTIDADE\n"
     "   AND F.TIPO = 'TR'\n"
     " ORDER BY F.DATA_DEMISSAO DESC",
     "DELETE FROM TAVRO_RH.FUNCIONARIO\nWHERE\n  ID_ENTIDADE = :OLD_ID_ENTIDADE\n"
     "  AND DATA_DEMISSAO IS NULL\n  and  TIPO = 'TR'",
     "Deseja excluir os dados de Terceiro?", "TF_Entidade2_Terceiro"},
}};

// Each row at its role's place, each order a place for every role.
constexpr bool EmOrdem(int TPapelInfo::*ordem)
{
    // Marks the places already taken, place 1 at index 0.
    bool visto[kPapeis] = {};
    for (int i = 0; i < kPapeis; ++i) {
        const int lugar = kPapeisTabela[i].*ordem;
        // The range test must come before visto[lugar - 1], which would otherwise index outside
        // the array. For Assessor, ordemChave 4 marks visto[3]; a second role with 4 would make
        // the result false.
        if (static_cast<int>(kPapeisTabela[i].papel) != i || lugar < 1 || lugar > kPapeis || visto[lugar - 1])
            return false;
        visto[lugar - 1] = true;
    }
    // Nine different places between 1 and 9 leave no gap, so no separate test for an empty place
    // is needed.
    return true;
}
// A role added or moved with a wrong place stops the build here, before PapeisNaOrdem could write
// outside its array or leave a slot at its default role.
static_assert(EmOrdem(&TPapelInfo::ordemChave) && EmOrdem(&TPapelInfo::ordemCodigos));

// Gives 0 for a closed or empty dataset, an absent column and a null value alike, so callers can't
// tell these cases apart. FindField is used because the "Situacao_" columns are present only when
// the lookup was built with situacao.
double valorColuna(const TDataSet& chaves, const QString& coluna)
{
    if (!chaves.Active() || chaves.IsEmpty())
        return 0;
    TField* f = chaves.FindField(coluna);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

}  // namespace

const std::array<TPapelInfo, kPapeis>& Papeis()
{
    return kPapeisTabela;
}

const TPapelInfo& InfoPapel(Papel papel)
{
    // No search and no range check: the static_assert on the table is what makes position and enum
    // value agree.
    return kPapeisTabela[static_cast<int>(papel)];
}

// Turns "role has place" into "place has role" by writing each role at its place minus one. By
// ordemChave, Cliente (1) lands at index 0, Representante (2) at index 1, Fornecedor (3) at index
// 2 and Assessor (4) at index 3.
std::array<Papel, kPapeis> PapeisNaOrdem(int TPapelInfo::*ordem)
{
    std::array<Papel, kPapeis> papeis{};
    for (const TPapelInfo& info : kPapeisTabela)
        papeis[info.*ordem - 1] = info.papel;
    return papeis;
}

// Joins TIPO_ENTIDADE to itself once per role, as T1 to T9, each alias pinned to one code by its
// own condition. The select list, the FROM list and the conditions grow together in one loop, so
// an alias means the same role in all three.
QStringList SqlChavesTipos(bool situacao)
{
    QStringList colunas, tabelas, condicoes;
    int i = 0;
    for (Papel p : PapeisNaOrdem(&TPapelInfo::ordemChave)) {
        const TPapelInfo& info = InfoPapel(p);
        // Incremented before use, so the aliases start at T1, which in this order is Cliente.
        const QString t = QStringLiteral("T%1").arg(++i);
        const QString coluna = QString::fromLatin1(info.coluna);
        // The alias is quoted to keep its upper and lower case; ChaveTipo looks the column up by
        // this same name. The first one reads T1.ID_TIPO_ENTIDADE "Cliente".
        colunas << QStringLiteral("%1.ID_TIPO_ENTIDADE \"%2\"").arg(t, coluna);
        if (situacao)
            colunas << QStringLiteral("%1.ATIVADO \"Situacao_%2\"").arg(t, coluna);
        tabelas << QStringLiteral("TAVRO_VEN.TIPO_ENTIDADE %1").arg(t);
        // For Cliente this is T1.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_CLIENTE, the parameter
        // ParametrosChavesTipos fills with 1.
        condicoes << QStringLiteral("%1.CODIGO_TIPO_ENTIDADE = :%2").arg(t, QString::fromLatin1(info.parametro));
    }
    QStringList sql{QStringLiteral("SELECT ") + colunas.join(QStringLiteral(",\n       ")),
                    QStringLiteral("  FROM ") + tabelas.join(QStringLiteral(",\n       ")),
                    QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral("\n   AND "))};
    return sql;
}

// Binds by name, so the table's order here need not match the order of the conditions in
// SqlChavesTipos. The query must already hold that SQL, since its parameters come from there.
void ParametrosChavesTipos(TQuery& query)
{
    for (const TPapelInfo& info : kPapeisTabela)
        query.ParamByName(QString::fromLatin1(info.parametro)).SetAsFloat(info.codigo);
}

double ChaveTipo(const TDataSet& chaves, Papel papel)
{
    return valorColuna(chaves, QString::fromLatin1(InfoPapel(papel).coluna));
}

double SituacaoTipo(const TDataSet& chaves, Papel papel)
{
    // The prefix must stay the same as the one SqlChavesTipos writes into the alias.
    return valorColuna(chaves, QStringLiteral("Situacao_") + QString::fromLatin1(InfoPapel(papel).coluna));
}

// Built on the first call and shared afterwards, so references into it, such as those CopiaPapel
// returns, stay valid. Assessor, Pecuarista, Cooperado and Terceiro have no entry. Column names
// differ by table: Fone goes to FONE, but to TELEFONE for the carrier, and CGC goes to CGC_CPF for
// the representative. A third value of true sets soDetalhe, used for five customer columns. The
// employee's extra filter keeps the copy off the 'TR' rows in the same table.
const std::vector<TCopiaPapel>& MapaCopia()
{
    using C = CampoEntidade;
    static const std::vector<TCopiaPapel> mapa{
        {Papel::Cliente,
         "TAVRO_FIN.CLIENTE",
         "",
         {{C::TipoPessoa, "TIPO_PESSOA"},
          {C::CGC, "CGC", true},
          {C::IE, "INSCRICAO_ESTADUAL"},
          {C::Nome, "RAZAO_SOCIAL"},
          {C::Fantasia, "NOME_FANTAZIA"},
          {C::CEP, "CEP"},
          {C::Endereco, "ENDERECO"},
          {C::Numero, "NUMERO"},
          {C::Bairro, "BAIRRO", true},
          {C::Cidade, "CIDADE"},
          {C::UF, "UF"},
          {C::CaixaPostal, "CAIXA_POSTAL", true},
          {C::EMail, "E_MAIL", true},
          {C::Fone, "FONE"},
          {C::FAX, "FAX", true}}},
        {Papel::Fornecedor,
         "TAVRO_MAT.FORNECEDOR",
         "",
         {{C::TipoPessoa, "TIPO_PESSOA"},
          {C::CGC, "CGC"},
          {C::IE, "INSCRICAO_ESTADUAL"},
          {C::Nome, "RAZAO_SOCIAL"},
          {C::Fantasia, "NOME_FANTASIA"},
          {C::CEP, "CEP"},
          {C::Endereco, "ENDERECO"},
          {C::Numero, "NUMERO"},
          {C::Bairro, "BAIRRO"},
          {C::Cidade, "CIDADE"},
          {C::UF, "UF"},
          {C::CaixaPostal, "CAIXA_POSTAL"},
          {C::EMail, "E_MAIL"},
          {C::Fone, "FONE"},
          {C::FAX, "FAX"}}},
        {Papel::Funcionario,
         "TAVRO_RH.FUNCIONARIO",
         " and tipo = 'PR'",
         {{C::Nome, "NOME"}, {C::DataNascimento, "DATA_NASCIMENTO"}}},
        {Papel::Representante,
         "TAVRO_FIN.REPRESENTANTE",
         "",
         {{C::TipoPessoa, "TIPO_PESSOA"},
          {C::CGC, "CGC_CPF"},
          {C::IE, "INSCRICAO_ESTADUAL_RG"},
          {C::Nome, "RAZAO_SOCIAL"},
          {C::Fantasia, "NOME_FANTASIA"},
          {C::CEP, "CEP"},
          {C::Endereco, "ENDERECO"},
          {C::Numero, "NUMERO"},
          {C::Bairro, "BAIRRO"},
          {C::Cidade, "CIDADE"},
          {C::UF, "UF"},
          {C::CaixaPostal, "CAIXA_POSTAL"},
          {C::EMail, "E_MAIL"},
          {C::Fone, "FONE"},
          {C::FAX, "FAX"},
          {C::Celular, "FONE_CELULAR"}}},
        {Papel::Transportadora,
         "TAVRO_VEN.TRANSPORTADORA",
         "",
         {{C::CGC, "CGC"},
          {C::IE, "INSCRICAO_ESTADUAL"},
          {C::Nome, "RAZAO_SOCIAL"},
          {C::CEP, "CEP"},
          {C::Endereco, "ENDERECO"},
          {C::Numero, "NUMERO"},
          {C::Bairro, "BAIRRO"},
          {C::Cidade, "CIDADE"},
          {C::UF, "UF"},
          {C::Fone, "TELEFONE"},
          {C::FAX, "FAX"}}},
    };
    return mapa;
}

// Asking for one of the four roles without an entry is an error, not an empty copy, so callers
// must know that the role is copied.
const TCopiaPapel& CopiaPapel(Papel papel)
{
    for (const TCopiaPapel& c : MapaCopia())
        if (c.papel == papel)
            return c;
    throw Exception(QStringLiteral("O papel %1 não tem cópia da entidade.").arg(QString::fromLatin1(InfoPapel(papel).titulo)));
}

// Each parameter is named after its column. For Funcionario the text sets NOME = :NOME and
// DATA_NASCIMENTO = :DATA_NASCIMENTO, and ends in "WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE and tipo =
// 'PR'". The soDetalhe flag isn't read here: a caller that leaves such columns out has to pass a
// copy without them.
QString SqlCopia(const TCopiaPapel& copia)
{
    QStringList sets;
    for (const TColunaCopia& c : copia.colunas)
        sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c.coluna));
    // The city code has no CampoEntidade, so ValorCampo can't supply it and the caller must bind
    // it separately.
    if (copia.papel == Papel::Cliente)
        sets << QStringLiteral("CODIGO_CIDADE = :CODIGO_CIDADE");
    // filtroExtra follows the parameter directly, which is why its text begins with a space.
    return QStringLiteral("UPDATE %1\n   SET %2\n WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE%3")
        .arg(QString::fromLatin1(copia.tabela), sets.join(QStringLiteral(",\n       ")), QString::fromLatin1(copia.filtroExtra));
}

QVariant ValorCampo(const TEntidade& e, CampoEntidade campo)
{
    // An empty text is bound as Null, as the entity row holds it.
    auto t = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
    // Without a default branch, a compiler that warns about unhandled enum values can point out a
    // field added to CampoEntidade and forgotten here.
    switch (campo) {
    case CampoEntidade::TipoPessoa: return t(e.TipoPessoa);
    case CampoEntidade::CGC: return t(e.CGC);
    case CampoEntidade::IE: return t(e.IE);
    case CampoEntidade::Nome: return t(e.Nome);
    case CampoEntidade::Fantasia: return t(e.Fantasia);
    case CampoEntidade::CEP: return t(e.CEP);
    case CampoEntidade::Endereco: return t(e.Endereco);
    case CampoEntidade::Numero: return t(e.Numero);
    case CampoEntidade::Bairro: return t(e.Bairro);
    case CampoEntidade::Cidade: return t(e.Cidade);
    case CampoEntidade::UF: return t(e.UF);
    case CampoEntidade::CaixaPostal: return t(e.CaixaPostal);
    case CampoEntidade::EMail: return t(e.EMail);
    case CampoEntidade::Fone: return t(e.Fone);
    case CampoEntidade::FAX: return t(e.FAX);
    case CampoEntidade::Celular: return t(e.Celular);
    // The one field that isn't text: validity decides, since an invalid date is how
    // PreencheEntidade marks a null one.
    case CampoEntidade::DataNascimento: return e.DataNascimento.isValid() ? QVariant(e.DataNascimento) : QVariant();
    }
    // Reached just by a value outside the enum; every named field returns above.
    return {};
}

// Must name the same columns PreencheEntidade reads. These are the entity's names, not the role
// table's: CGC is CPF_CNPJ here, while TColunaCopia holds the target column.
const char* ColunaEntidade(CampoEntidade campo)
{
    switch (campo) {
    case CampoEntidade::TipoPessoa: return "TIPO_ENTIDADE";
    case CampoEntidade::CGC: return "CPF_CNPJ";
    case CampoEntidade::IE: return "RG_INSCRICAO";
    case CampoEntidade::Nome: return "NOME";
    case CampoEntidade::Fantasia: return "FANTASIA";
    case CampoEntidade::CEP: return "CEP";
    case CampoEntidade::Endereco: return "ENDERECO";
    case CampoEntidade::Numero: return "NUMERO";
    case CampoEntidade::Bairro: return "BAIRRO";
    case CampoEntidade::Cidade: return "CIDADE";
    case CampoEntidade::UF: return "UF";
    case CampoEntidade::CaixaPostal: return "CAIXA_POSTAL";
    case CampoEntidade::EMail: return "E_MAIL";
    case CampoEntidade::Fone: return "FONE";
    case CampoEntidade::FAX: return "FAX";
    case CampoEntidade::Celular: return "CELULAR";
    case CampoEntidade::DataNascimento: return "DATA_NASCIMENTO";
    }
    return "";
}

}  // namespace tavro::entities
