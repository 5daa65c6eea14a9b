// The entity model: the role-key lookup, the copy statements built from the column map, and the
// screen registry.

#include "../fixture.h"

#include "entities/registro_telas.h"
#include "platform/db/suite_installer.h"
#include "platform/ui/forms.h"

#include <map>
#include <tuple>

using namespace tavro::entities;
using enttest::EntidadesTest;

// Compares whole statements, so column order, line breaks and letter case all count. The customer
// copy takes sixteen columns; the employee copy takes only the name and the birth date, and
// narrows the key with a further condition on tipo.
TEST(CopyMap, StatementsWriteOnlyTheMappedColumnsByTheEntityKey)
{
    const struct {
        Papel papel;
        const char* sql;
    } cases[] = {
        {Papel::Cliente,
         "UPDATE TAVRO_FIN.CLIENTE\n   SET TIPO_PESSOA = :TIPO_PESSOA,\n       CGC = :CGC,\n       INSCRICAO_ESTADUAL = "
         ":INSCRICAO_ESTADUAL,\n       RAZAO_SOCIAL = :RAZAO_SOCIAL,\n       NOME_FANTAZIA = :NOME_FANTAZIA,\n       CEP = "
         ":CEP,\n       ENDERECO = :ENDERECO,\n       NUMERO = :NUMERO,\n       BAIRRO = :BAIRRO,\n       CIDADE = :CIDADE,\n"
         "       UF = :UF,\n       CAIXA_POSTAL = :CAIXA_POSTAL,\n       E_MAIL = :E_MAIL,\n       FONE = :FONE,\n       FAX = "
         ":FAX,\n       CODIGO_CIDADE = :CODIGO_CIDADE\n WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"},
        {Papel::Funcionario,
         "UPDATE TAVRO_RH.FUNCIONARIO\n   SET NOME = :NOME,\n       DATA_NASCIMENTO = :DATA_NASCIMENTO\n WHERE ID_ENTIDADE = "
         ":OLD_ID_ENTIDADE and tipo = 'PR'"},
    };
    for (const auto& c : cases) {
        // The search calls MapaCopia() several times, which works only because each call refers to
        // the same container. The check below must come before the iterator is used.
        const auto it =
            std::find_if(MapaCopia().begin(), MapaCopia().end(), [&](const TCopiaPapel& m) { return m.papel == c.papel; });
        ASSERT_NE(it, MapaCopia().end());
        EXPECT_EQ(SqlCopia(*it).toStdString(), c.sql);
    }
    // Customer, supplier, employee, agent, carrier, in that order.
    std::vector<Papel> ordem;
    for (const TCopiaPapel& m : MapaCopia())
        ordem.push_back(m.papel);
    EXPECT_EQ(ordem, (std::vector<Papel>{Papel::Cliente, Papel::Fornecedor, Papel::Funcionario, Papel::Representante,
                                         Papel::Transportadora}));
}

TEST(CopyMap, EmptyTextsBindAsNull)
{
    TEntidade e;
    e.Nome = QStringLiteral("X");
    EXPECT_EQ(ValorCampo(e, CampoEntidade::Nome), QVariant(QStringLiteral("X")));
    // Both fields were left untouched. An empty text and an unset date become null variants, so a
    // copy writes NULL instead of an empty string.
    EXPECT_TRUE(ValorCampo(e, CampoEntidade::Fantasia).isNull());
    EXPECT_TRUE(ValorCampo(e, CampoEntidade::DataNascimento).isNull());
}

TEST_F(EntidadesTest, RoleKeysComeFromTheCodes)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // The statement comes as a list of lines and is joined into one text; its parameters are bound
    // next, before the query opens.
    q.SQL().SetText(SqlChavesTipos(true).join(QLatin1Char('\n')));
    ParametrosChavesTipos(q);
    q.Open();
    for (const TPapelInfo& info : Papeis()) {
        // The key read through the query is compared with the fixture's own for each role, so two
        // roles with swapped columns would be caught.
        EXPECT_EQ(ChaveTipo(q, info.papel), chave(info.papel)) << info.coluna;
        EXPECT_EQ(SituacaoTipo(q, info.papel), 1) << info.coluna;
    }
    // A missing code: no row, every key 0.
    exec(QStringLiteral("UPDATE tavro_ven.tipo_entidade SET codigo_tipo_entidade = 99 WHERE codigo_tipo_entidade = 9"));
    // Closing and opening again runs the same statement with the parameters already bound, now
    // against the changed code.
    q.Close();
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    // On an empty result the lookup answers 0 and does not fail; callers must take 0 as "no such
    // role", not as a key.
    for (const TPapelInfo& info : Papeis())
        EXPECT_EQ(ChaveTipo(q, info.papel), 0) << info.coluna;
}

TEST_F(EntidadesTest, FillsTheRecordFromTheEntityRow)
{
    entidade(7, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("ANA"));
    // Only the birth date and the mobile number are added. The telephone stays unset, which the
    // check on Fone relies on.
    exec(QStringLiteral(
        "UPDATE tavro_ven.entidade SET data_nascimento = DATE '1980-02-01', celular = '47999990000' WHERE id_entidade = 7"));
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT * FROM tavro_ven.entidade WHERE id_entidade = 7"));
    q.Open();
    TEntidade e;
    // A field that does not come from the row is given a value first, to show that filling the
    // record leaves it alone instead of starting from a blank one.
    e.Aprovacao = QStringLiteral("kept");
    PreencheEntidade(q, e);
    EXPECT_EQ(e.ID, 7);
    EXPECT_EQ(e.TipoPessoa, QStringLiteral("F"));
    EXPECT_EQ(e.CGC, QStringLiteral("52998224725"));
    EXPECT_EQ(e.Celular, QStringLiteral("47999990000"));
    EXPECT_EQ(e.DataNascimento.date(), QDate(1980, 2, 1));
    // QString compares a null and an empty text as equal, so this accepts either.
    EXPECT_EQ(e.Fone, QString());
    EXPECT_EQ(e.Aprovacao, QStringLiteral("kept"));
}

// Follows one screen class from unknown to registered and back. Creating an unregistered class
// must throw with its name in the message, not return null.
TEST(Registry, AnUnregisteredScreenFailsWithItsClass)
{
    try {
        CriaTela(QStringLiteral("TF_Inexistente"), nullptr);
        // Reached only if nothing was thrown; it fails the test and leaves the function.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A tela TF_Inexistente não está disponível."));
    }
    EXPECT_FALSE(TelaRegistrada(QStringLiteral("TF_Inexistente")));
    // The factory receives the owner and returns a new form. The registration outlives the test
    // body, so the test removes it at the end to keep it from other tests in the same process.
    RegistraTela(QStringLiteral("TF_Teste"), [](QWidget* owner) { return new tavro::ui::TForm(owner); });
    EXPECT_TRUE(TelaRegistrada(QStringLiteral("TF_Teste")));
    tavro::ui::TForm* f = CriaTela(QStringLiteral("TF_Teste"), nullptr);
    ASSERT_NE(f, nullptr);
    // Created without an owner, so the test has to free it.
    f->Free();
    RemoveTela(QStringLiteral("TF_Teste"));
    EXPECT_FALSE(TelaRegistrada(QStringLiteral("TF_Teste")));
}

TEST_F(EntidadesTest, DemoRowsLoad)
{
    // These three tables are emptied first, so that rows already there cannot meet those the demo
    // installs.
    exec(QStringLiteral("DELETE FROM tavro_fin.cep"));
    exec(QStringLiteral("DELETE FROM tavro_fin.cidade"));
    exec(QStringLiteral("DELETE FROM tavro_fis.pais"));
    // Fetches the fixture's existing connection by name, so the demo rows are written where
    // value() can read them back.
    QSqlDatabase conn = QSqlDatabase::database(handle.connectionName);
    tavro::db::installDemo(conn);
    // One string checks number, type and order together: 900001 is J, 900002 is F and 900003 is E.
    // A missing row would shorten it.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(tipo_entidade, '' ORDER BY id_entidade) FROM tavro_ven.entidade "
                                   "WHERE id_entidade BETWEEN 900001 AND 900003"))
                  .toString(),
              QStringLiteral("JFE"));
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT count(*) FROM tavro_ven.relacionamento_entidade WHERE id_entidade BETWEEN 900001 AND 900003"))
                  .toInt(),
              6);
    // The join condition names only the assessor's side, so each matching member is paired with
    // each matching assessor. A count of 1 therefore needs exactly one of both.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_coop.cooperado c JOIN tavro_pec.assessor_pecuario a "
                                   "ON a.id_tipo_comissao = 1 WHERE c.forma_pagamento = 'B' AND c.codigo_banco = 756"))
                  .toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.entidade_pre_cadastro WHERE situacao = 'P'")).toInt(), 1);
    // The settings are stored under the user name in capitals, so the session's user is raised to
    // capitals to find them.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tavro_ven.item_setup_entidade i JOIN tavro_ven.setup_entidade s "
                                   "ON s.id_setup_entidade = i.id_setup_entidade WHERE s.username = upper(session_user)"))
                  .toInt(),
              9);
    // The sequence must already be past the demo ids, or a new entity could be given a key that is
    // taken.
    EXPECT_GT(value(QStringLiteral("SELECT nextval('tavro_ven.sq_entidade')")).toInt(), 900003);
}

// Every column the copy fills is at least as wide as the entity column it copies (and the customer
// takes the contact text whole), so no entity that saves fails to become a role.
TEST_F(EntidadesTest, NoCopiedColumnIsNarrowerThanItsSource)
{
    // The entity column of each record field (the record's own table of fields).
    const std::map<CampoEntidade, const char*> origem{{CampoEntidade::TipoPessoa, "tipo_entidade"},
                                                      {CampoEntidade::CGC, "cpf_cnpj"},
                                                      {CampoEntidade::IE, "rg_inscricao"},
                                                      {CampoEntidade::Nome, "nome"},
                                                      {CampoEntidade::Fantasia, "fantasia"},
                                                      {CampoEntidade::CEP, "cep"},
                                                      {CampoEntidade::Endereco, "endereco"},
                                                      {CampoEntidade::Numero, "numero"},
                                                      {CampoEntidade::Bairro, "bairro"},
                                                      {CampoEntidade::Cidade, "cidade"},
                                                      {CampoEntidade::UF, "uf"},
                                                      {CampoEntidade::CaixaPostal, "caixa_postal"},
                                                      {CampoEntidade::EMail, "e_mail"},
                                                      {CampoEntidade::Fone, "fone"},
                                                      {CampoEntidade::FAX, "fax"},
                                                      {CampoEntidade::Celular, "celular"},
                                                      {CampoEntidade::DataNascimento, "data_nascimento"}};
    // Gives the declared length of a column. "TAVRO_FIN.CLIENTE" is split at the dot and lowered,
    // because PostgreSQL stores unquoted names in lower case. There are three outcomes: an invalid
    // variant for a column that does not exist, 0 for one without a character limit, and otherwise
    // the length.
    auto largura = [&](const QString& tabela, const QString& coluna) {
        const QString schema = tabela.section(QLatin1Char('.'), 0, 0).toLower();
        const QString nome = tabela.section(QLatin1Char('.'), 1).toLower();
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("SELECT coalesce(character_maximum_length, 0) FROM information_schema.columns "
                           "WHERE table_schema = :s AND table_name = :t AND column_name = :c"));
        q.ParamByName(QStringLiteral("s")).SetAsString(schema);
        q.ParamByName(QStringLiteral("t")).SetAsString(nome);
        q.ParamByName(QStringLiteral("c")).SetAsString(coluna.toLower());
        q.Open();
        return q.IsEmpty() ? QVariant() : QVariant(q.Fields(0)->AsInteger());
    };
    std::vector<std::tuple<QString, QString, QString>> copias;  // target table, target column, entity column
    // Flattens the map into one entry per copied column. origem.at throws for a field absent from
    // the table above, so a new field in the copy map needs its entry there too.
    for (const TCopiaPapel& m : MapaCopia())
        for (const TColunaCopia& c : m.colunas)
            copias.emplace_back(QString::fromLatin1(m.tabela), QString::fromLatin1(c.coluna),
                                QString::fromLatin1(origem.at(c.campo)));
    // The contact is not among the map's fields, so its pair is added by hand.
    copias.emplace_back(QStringLiteral("TAVRO_FIN.CLIENTE"), QStringLiteral("CONTATO"), QStringLiteral("contato"));
    for (const auto& [tabela, coluna, fonte] : copias) {
        const QVariant alvo = largura(tabela, coluna);
        const QVariant deOrigem = largura(QStringLiteral("tavro_ven.entidade"), fonte);
        // An invalid width means a misspelt table or column; it stops the test here and cannot
        // pass for the 0 of an unlimited one.
        ASSERT_TRUE(alvo.isValid() && deOrigem.isValid()) << tabela.toStdString() << "." << coluna.toStdString();
        if (alvo.toInt() == 0 || deOrigem.toInt() == 0)
            continue;  // not a character column, or unbounded
        // Equal widths are enough: a source of 60 characters fits a target of 60, while a target
        // of 50 would fail.
        EXPECT_GE(alvo.toInt(), deOrigem.toInt())
            << tabela.toStdString() << "." << coluna.toStdString() << " from " << fonte.toStdString();
    }
}
