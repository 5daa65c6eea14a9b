// The query texts of the monitoring and traceability integrations on a fresh database: each prepared
// by the server with its parameters and its columns in order, and a small fixture for the rules easy
// to get wrong (the trip set with a transshipment, printed notes only, the stop of a customer, the
// head-office group, digits-only CNPJs, the weight format whatever the locale, an empty date).

#include "platform/db/sqlparser.h"
#include "services/other/consultas_monitoramento.h"
#include "services/other/consultas_safe_trace.h"
#include "support/testdb.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <map>

using namespace tavro::services;

namespace {

// A libpq connection to a fresh database; the texts run as the library would give them to the
// server: placeholders numbered, a repeated name one number.
class Banco {
public:
    // The connection is not checked here. PQconnectdb hands back an object even when it fails, so
    // a test has to ask Aberto() before it runs a text.
    Banco() : m_conn(PQconnectdb(m_db.connInfo().toUtf8().constData())) {}
    // The destructor body runs before the members are destroyed, so the session is closed before
    // m_db goes.
    ~Banco() { PQfinish(m_conn); }
    bool Aberto() const { return PQstatus(m_conn) == CONNECTION_OK; }

    // PQexec takes several statements in one string and runs them as one transaction unless the
    // string says otherwise, so an error in one insert undoes the whole fixture. A failure is
    // recorded but does not stop the test.
    void Executa(const char* sql)
    {
        PGresult* r = PQexec(m_conn, sql);
        const auto st = PQresultStatus(r);
        EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << PQerrorMessage(m_conn) << sql;
        PQclear(r);
    }

    // The server's description of the prepared text: its parameter count and result columns.
    std::pair<int, QStringList> Descreve(const QString& sql)
    {
        // The names come out without repeats, and toPositional numbers the text from that list.
        // SQL_ENTREGAS, which uses sequencial_romaneio twice, ends with one parameter.
        const QString pos = tavro::db::toPositional(sql, tavro::db::placeholderNames(sql));
        // The empty name is the unnamed statement, which each new prepare replaces, so nothing
        // piles up over the table of texts. No types are given: the server infers them, and a
        // parameter it cannot type fails here.
        PGresult* p = PQprepare(m_conn, "", pos.toUtf8().constData(), 0, nullptr);
        const bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
        EXPECT_TRUE(ok) << PQresultErrorMessage(p);
        PQclear(p);
        // With no statement to describe, the caller gets zero parameters and no columns. The zero
        // would still match a text without parameters, but the column list then fails.
        if (!ok)
            return {};
        PGresult* d = PQdescribePrepared(m_conn, "");
        QStringList colunas;
        // PostgreSQL folds unquoted names to lower case, so they are raised to capitals to match
        // the expected lists.
        for (int i = 0; i < PQnfields(d); ++i)
            colunas << QString::fromUtf8(PQfname(d, i)).toUpper();
        const int n = PQnparams(d);
        PQclear(d);
        return {n, colunas};
    }

    // The rows of a text run with values by parameter name (null where absent), as texts.
    std::vector<std::map<QString, QString>> Linhas(const QString& sql, const std::map<QString, const char*>& valores)
    {
        // The same list numbers the placeholders and fills v below, which keeps each value on its
        // own number. Building the two from different lists could swap values without an error.
        const QStringList nomes = tavro::db::placeholderNames(sql);
        const QString pos = tavro::db::toPositional(sql, nomes);
        std::vector<const char*> v;
        // The lookup is case-sensitive, so a key must be spelled as the text spells it. A key in
        // another case counts as absent and goes to the server as NULL, with no warning.
        for (const QString& n : nomes)
            v.push_back(valores.count(n) ? valores.at(n) : nullptr);
        // Null types leave the inference to the server, null formats send the values as text, and
        // the final 0 asks for text back. That is why the tests compare dates and numbers as
        // strings.
        PGresult* r = PQexecParams(m_conn, pos.toUtf8().constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        // A failed query has no tuples, so after the recorded failure the function returns an
        // empty vector.
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        std::vector<std::map<QString, QString>> linhas;
        for (int i = 0; i < PQntuples(r); ++i) {
            std::map<QString, QString> l;
            // PQgetvalue gives an empty string for NULL too, so NULL gets a marker of its own. The
            // tests need the difference: a missing slaughter date must be "", a stop without a
            // location "<null>". Two columns with one name would leave only the last in the map.
            for (int c = 0; c < PQnfields(r); ++c)
                l[QString::fromUtf8(PQfname(r, c)).toUpper()] =
                    PQgetisnull(r, i, c) ? QStringLiteral("<null>") : QString::fromUtf8(PQgetvalue(r, i, c));
            linhas.push_back(std::move(l));
        }
        PQclear(r);
        return linhas;
    }

private:
    // Must stay declared before m_conn: members are initialised in declaration order, and the
    // connection needs connInfo() from a database that already exists.
    tavro::test::FreshDatabase m_db;
    PGconn* m_conn;
};

// One row of the expectations table. The text is held by reference, so the string it is bound to
// has to outlive the row.
struct Texto {
    const char* nome;
    const QString& sql;
    const char* parametros;  // distinct names in order, "*2" after one used twice
    // Names in capitals, in the server's order, parted by single blanks; an added, missing or
    // moved column breaks the match.
    const char* colunas;
};

// Rebuilds the notation of Texto::parametros from the text itself. Names are compared without
// regard to case, so two spellings of one name count together. SQL_NOTAS_FISCAIS gives
// "sequencial_romaneio*2 sequencial_local_entrega codigo_cliente", and a text without placeholders
// gives an empty string.
QString usos(const QString& sql)
{
    QStringList out;
    const auto ocorrencias = tavro::db::findPlaceholders(sql);
    for (const QString& n : tavro::db::placeholderNames(sql)) {
        int k = 0;
        for (const auto& o : ocorrencias)
            k += o.name.compare(n, Qt::CaseInsensitive) == 0;
        out << (k > 1 ? QStringLiteral("%1*%2").arg(n).arg(k) : n);
    }
    return out.join(u' ');
}

}  // namespace

// The texts are prepared but not run, so the database needs its tables and no rows.
TEST(Consultas, EachTextPreparedWithItsParametersAndColumns)
{
    Banco banco;
    ASSERT_TRUE(banco.Aberto());
    const Texto textos[] = {
        {"SQL_PARAMETROS_MONITORAMENTO", SQL_PARAMETROS_MONITORAMENTO, "codigo_empresa",
         "UTILIZA_MONITORAMENTO_VIAGEM WEB_SERVICE_HOST WEB_SERVICE_URL WEB_SERVICE_USUARIO WEB_SERVICE_SENHA "
         "CAMINHO_EXPORTACAO_XML CODIGO_CANCELAMENTO TIPO_MONITORAMENTO LAYOUT_INTEGRACAO"},
        {"SQL_VIAGEM", SQL_VIAGEM, "sequencial_romaneio",
         "CNPJ_UNIDADE CODIGO_DESTINO CODIGO_ORIGEM CUBAGEM DESTINO ESTIMATIVA_FIM ESTIMATIVA_INICIO FONE_MOTORISTA "
         "ID_CLIENTE ID_COOPERATIVA ID_EMBARCADOR IDENTIFICADOR ID_TRANSPORTADORA ID_UNIDADE MOTORISTA OBSERVACOES ORIGEM "
         "PESO PLACA PRODUTO TEMPERATURA_MAXIMA TEMPERATURA_MINIMA TIPO VALOR VIAGEM_PRIORITARIA"},
        {"SQL_ENTREGAS", SQL_ENTREGAS, "sequencial_romaneio*2",
         "BAIRRO CIDADE CODIGO CUBAGEM ENDERECO ESTIMATIVA_FIM ESTIMATIVA_INICIO LATITUDE LONGITUDE PESO SEQUENCIA "
         "REFERENCIA VALOR CODIGO_CLIENTE SEQUENCIAL_LOCAL_ENTREGA QTDE_REG"},
        {"SQL_NOTAS_FISCAIS", SQL_NOTAS_FISCAIS, "sequencial_romaneio*2 sequencial_local_entrega codigo_cliente",
         "CODIGO_PROMOTOR CODIGO_SUPERVISOR CODIGO_VENDEDOR CUBAGEM ESTIMATIVA_FIM ESTIMATIVA_INICIO NUMERO OBSERVACOES "
         "PESO REFERENCIA SEQUENCIA VALOR CODIGO_GERENTE EMAIL_GERENTE EMAIL_PROMOTOR EMAIL_VENDEDOR EMAIL_SUPERVISOR "
         "FONE_GERENTE FONE_PROMOTOR FONE_SUPERVISOR FONE_VENDEDOR NOME_GERENTE NOME_PROMOTOR NOME_SUPERVISOR "
         "NOME_VENDEDOR PESO_LIQUIDO TIPO_OPERACAO SERIE DIVISAO_EMPRESARIAL SEQUENCIAL_NOTA_SAIDA QTDE_REG"},
        {"SQL_ITENS_NOTA", SQL_ITENS_NOTA, "SEQUENCIAL_NOTA_SAIDA*2",
         "CODIGO DESCRICAO PESO_UNITARIO QUANTIDADE SEQUENCIA UNIDADE VALOR_UNITARIO CUBAGEM_UNITARIO DIAS_VALIDADE "
         "FABRICADO_EM LOTE PESO_LIQUIDO_UNITARIO PESO_TOTAL_BRUTO PESO_TOTAL_LIQUIDO VALIDO_ATE QTDE_REG"},
        {"SQL_PARAMETROS_SAFETRACE", SQL_PARAMETROS_SAFETRACE, "CODIGO_EMPRESA",
         "INTEGRA_SAFE_TRACE HOST_SAFE_TRACE URL_SAFE_TRACE USUARIO_SAFE_TRACE SENHA_SAFE_TRACE DESTINATARIO_SAFE_TRACE "
         "ID_AUTO_TEXTO_SAFE_TRACE"},
        {"SQL_PERIODO_ENVIO", SQL_PERIODO_ENVIO, "SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA DATA_FINAL DATA_INICIAL"},
        {"SQL_PEDIDOS_ROMANEIO", SQL_PEDIDOS_ROMANEIO, "SEQUENCIAL_ROMANEIO SEQUENCIAL_PEDIDO*2",
         "SEQUENCIAL_PEDIDO DESTINATARIO_SAFE_TRACE SIF QTDE_REG"},
        {"SQL_CAIXAS_PEDIDO", SQL_CAIXAS_PEDIDO, "SEQUENCIAL_PEDIDO",
         "CODIGO_ARQUIVO NUMERO_PEDIDO CODIGO_PRODUTO NOME_PRODUTO PESO_LIQUIDO_PRODUTO ID_CAIXA DATA_DESOSSA "
         "LOTE_DESOSSA ID_LOTE_ENTRADA INT SIF_FRIGORIFICO NUMERO_NOTA PALETE CNPJ_DESTINO ID_TABELA_PCP QTDE_REG "
         "NUMERO_CAIXA SEQUENCIAL_ITEM_PEDIDO SEQUENCIAL_PRODUTO"},
        {"SQL_CARCACAS", SQL_CARCACAS, "",
         "CODIGO_ARQUIVO NUMERO_PEDIDO DATA_ABATE LOTE_ABATE SEQUENCIAL_ABATE_LOTE SEXO BANDA QTDE_DENTES ACABAMENTO "
         "PESO_CARCACA_QUENTE DATA_DESOSSA LOTE_DESOSSA NOME_QUARTO SIF_FRIGORIFICO RAZAO_SOCIAL_FRIGORIFICO "
         "CNPJ_FRIGORIFICO UF_FRIGORIFICO MUNICIPIO_FRIGORIFICO NOME_PROPRIEDADE RAZAO_SOCIAL_PROPRIEDADE "
         "CNPJ_PROPRIEDADE UF_PROPRIEDADE NIRF_PROPRIEDADE MUNICIPIO_PROPRIEDADE LATITUDE_PROPRIEDADE "
         "LONGITUDE_PROPRIEDADE CAR CODIGO_PROPRIEDADE NF_PROPRIEDADE GTA SIF_DESOSSA TIPO_PROTEINA "
         "ID_ITEM_RECEPCAO_PRODUTO"},
        {"SQL_ABATE_MATERIA_PRIMA", SQL_ABATE_MATERIA_PRIMA, "ID_LOTE_ENTRADA*2", "INT_MATERIA_PRIMA SIF"},
        {"SQL_QTDE_REGISTROS_ABATE", SQL_QTDE_REGISTROS_ABATE, "", "QTDE"},
        {"SQL_DBLINKS_PEDIDO", SQL_DBLINKS_PEDIDO, "SEQUENCIAL_PEDIDO*2", "DBLINK"},
    };
    for (const Texto& t : textos) {
        // Puts the constant's name in each failure message; without it, the failures of the loop
        // would not say which text they belong to.
        SCOPED_TRACE(t.nome);
        EXPECT_EQ(usos(t.sql), t.parametros);
        const auto [parametros, colunas] = banco.Descreve(t.sql);
        // Counts distinct names, not places: SQL_NOTAS_FISCAIS has four places and three
        // parameters.
        EXPECT_EQ(parametros, int(tavro::db::placeholderNames(t.sql).size()));
        EXPECT_EQ(colunas.join(u' '), t.colunas);
    }
    EXPECT_TRUE(SQL_VAZIO.isEmpty());
    EXPECT_TRUE(TEXTO_SAFETRACE.isEmpty());
    // Compared letter by letter, the blanks at both ends included, which the column check above
    // cannot see.
    EXPECT_EQ(SQL_QTDE_REGISTROS_ABATE, " SELECT COUNT(1)QTDE FROM TAVRO_PEC.REGISTRO_ABATE ");
}

TEST(Consultas, TripSetStopsAndNotes)
{
    Banco banco;
    ASSERT_TRUE(banco.Aberto());
    // Each order has one note. Orders 101 and 102 go to the customer's own address, 103 to
    // location 500. Note 74 differs from its neighbours in situacao, while 75 and 76 differ in the
    // trip they are on, so each tests one reason to be left out.
    banco.Executa(
        "INSERT INTO tavro_fis.empresa (codigo_empresa, cgc, sif) VALUES (1, '11.222.333/0001-44', '1234');"
        "INSERT INTO tavro_fin.cliente (codigo_cliente, razao_social, cgc, endereco, numero, bairro, cidade) VALUES"
        " (10, 'Mercado Dez', '10.000.000/0001-10', 'Rua A', '5', 'Centro', 'Chapecó');"
        "INSERT INTO tavro_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local, endereco, numero,"
        " bairro, cidade, latitude) VALUES (500, 10, 'LJ2', 'Av. B', '90', 'Efapi', 'Chapecó', '-27.1');"
        // Trip 1 hands its load to trip 2; trip 3 names it master but is no load transshipment.
        "INSERT INTO tavro_ven.romaneio (sequencial_romaneio, possui_romaneio_transbordo, sequencial_romaneio_mestre,"
        " transbordo_carga) VALUES (1, 1, NULL, 0), (2, 0, 1, 1), (3, 0, 1, 0);"
        "INSERT INTO tavro_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, ordem_carregamento,"
        " sequencial_local_entrega, data_entrega) VALUES"
        " (101, 1, 10, 2, NULL, '2024-05-08'), (102, 1, 10, 2, NULL, NULL), (103, 1, 10, 1, 500, '2024-05-09'),"
        " (104, 1, 10, 3, NULL, NULL), (105, 1, 10, 4, NULL, NULL), (106, 1, 10, 5, NULL, NULL);"
        "INSERT INTO tavro_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, codigo_empresa, sequencial_pedido,"
        " sequencial_romaneio, data_saida, observacoes_corpo) VALUES"
        " (1001, 71, 'I', 1, 101, 2, '2024-05-07', 'corpo'), (1002, 72, 'I', 1, 102, 2, '2024-05-07', NULL),"
        " (1003, 73, 'I', 1, 103, 2, '2024-05-07', NULL), (1004, 74, 'G', 1, 104, 2, '2024-05-07', NULL),"
        " (1005, 75, 'I', 1, 105, 1, '2024-05-07', NULL), (1006, 76, 'I', 1, 106, 3, '2024-05-07', NULL);");

    const auto paradas = banco.Linhas(SQL_ENTREGAS, {{"sequencial_romaneio", "1"}});
    // Trip 1 is asked for, but the stops come from notes 71 to 73 on trip 2. Orders 101 and 102
    // share a customer and have no location, so three notes make two stops. Order 103 has loading
    // order 1 against their 2, and its stop comes first.
    ASSERT_EQ(paradas.size(), 2u);  // the location, then the customer's own stop
    EXPECT_EQ(paradas[0].at("CODIGO"), "LJ2");
    EXPECT_EQ(paradas[0].at("ENDERECO"), "Av. B 90");
    EXPECT_EQ(paradas[0].at("LATITUDE"), "-27.1");
    // The fixture gives the location a latitude but no longitude, and the missing one is expected
    // as "0", not as NULL.
    EXPECT_EQ(paradas[0].at("LONGITUDE"), "0");
    EXPECT_EQ(paradas[0].at("SEQUENCIAL_LOCAL_ENTREGA"), "500");
    // A location is identified by its codigo_local, the customer's own stop by the CNPJ, here with
    // its punctuation kept.
    EXPECT_EQ(paradas[1].at("CODIGO"), "10.000.000/0001-10");
    EXPECT_EQ(paradas[1].at("ENDERECO"), "Rua A 5");
    EXPECT_EQ(paradas[1].at("SEQUENCIAL_LOCAL_ENTREGA"), "<null>");
    EXPECT_EQ(paradas[1].at("CODIGO_CLIENTE"), "10");
    for (const auto& p : paradas) {
        // Order 101 is due on 05-08 and 103 on 05-09, yet both stops must show 05-09.
        EXPECT_EQ(p.at("ESTIMATIVA_INICIO"), "2024-05-09");  // the latest delivery day of the whole result
        EXPECT_EQ(p.at("QTDE_REG"), "2");
        EXPECT_EQ(p.at("REFERENCIA"), "Mercado Dez");
    }

    const auto daLoja = banco.Linhas(
        SQL_NOTAS_FISCAIS, {{"sequencial_romaneio", "1"}, {"sequencial_local_entrega", "500"}, {"codigo_cliente", "10"}});
    ASSERT_EQ(daLoja.size(), 1u);
    EXPECT_EQ(daLoja[0].at("NUMERO"), "73");
    const auto doCliente = banco.Linhas(SQL_NOTAS_FISCAIS, {{"sequencial_romaneio", "1"}, {"codigo_cliente", "10"}});
    // The location parameter is left out, so Linhas sends NULL, and that must select the notes
    // without a location. A plain "=" against NULL would match no row. Note 73 stays out because
    // it belongs to location 500.
    ASSERT_EQ(doCliente.size(), 2u);  // 74 is not printed; 75 and 76 are outside the trip set
    EXPECT_EQ(doCliente[0].at("NUMERO"), "71");
    // The trailing blank is part of the expected value.
    EXPECT_EQ(doCliente[0].at("OBSERVACOES"), "corpo ");
    EXPECT_EQ(doCliente[0].at("TIPO_OPERACAO"), "E");
    EXPECT_EQ(doCliente[1].at("NUMERO"), "72");
    EXPECT_EQ(doCliente[1].at("ESTIMATIVA_FIM"), "2024-05-07");  // no delivery day: the departure

    // A trip without a transshipment is its own set.
    const auto propria = banco.Linhas(SQL_NOTAS_FISCAIS, {{"sequencial_romaneio", "3"}, {"codigo_cliente", "10"}});
    // Trip 3 names trip 1 as master with transbordo_carga 0, so its note is found under its own
    // number and not under trip 1.
    ASSERT_EQ(propria.size(), 1u);
    EXPECT_EQ(propria[0].at("NUMERO"), "76");
}

TEST(Consultas, TraceabilityRowsAndFormats)
{
    Banco banco;
    ASSERT_TRUE(banco.Aberto());
    // The server's own separators would be "." and ",": the file's stay "," and ".".
    banco.Executa("DO $$ BEGIN SET lc_numeric = 'pt_BR.UTF-8'; EXCEPTION WHEN OTHERS THEN NULL; END $$;");
    // The values are longer than the fields they end in: an 11-digit order number, a 14-character
    // barcode and a long description show where each is cut. Boxes 401 and 402 differ in weight
    // and in having a slaughter date.
    banco.Executa(
        "INSERT INTO tavro_fis.empresa (codigo_empresa, cgc, sif) VALUES (1, '11.222.333/0001-44', '1234');"
        "INSERT INTO tavro_ven.parametros (codigo_empresa, integra_safe_trace, destinatario_safe_trace) VALUES (1, 1, 'dest');"
        // 20 is inactive, but its head office 21 is active; 30 has no active customer in its group.
        "INSERT INTO tavro_fin.cliente (codigo_cliente, cgc, cgc_matriz, ativo_safe_trace) VALUES"
        " (20, '20.000.000/0002-20', '20.000.000/0001-21', 0), (21, '20.000.000/0001-21', NULL, 1),"
        " (30, '30.000.000/0001-30', NULL, 0);"
        "INSERT INTO tavro_ven.romaneio (sequencial_romaneio, codigo_empresa, data_saida) VALUES"
        " (7, 1, '2024-05-10 08:00'), (8, 1, '2024-05-01 08:00');"
        "INSERT INTO tavro_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio)"
        " VALUES (201, 12345678901, 1, 20, 7), (202, 2, 1, 30, 7);"
        "INSERT INTO tavro_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barras) VALUES"
        " (1, 1, 'Picanha bovina resfriada embalada a vácuo', '7890000000017X');"
        "INSERT INTO tavro_ven.item_pedido (sequencial_pedido, sequencial_produto, sequencial_item_pedido) VALUES (201, 1, 301);"
        "INSERT INTO tavro_ven.item_pedido_lote (sequencial_item_pedido, sequencial_conta_corrente) VALUES (301, 401), (301, 402);"
        "INSERT INTO tavro_ven.conta_corrente_produto (sequencial_conta_corrente, numero_caixa, peso_liquido, data_producao,"
        " data_abate) VALUES (401, 'CX0001', 1234.5, '2024-05-04 10:11:12', NULL),"
        " (402, 'CX0002', 7.25, '2024-05-04 10:11:13', '2024-05-03 06:00');");

    const auto pedidos = banco.Linhas(SQL_PEDIDOS_ROMANEIO, {{"SEQUENCIAL_ROMANEIO", "7"}, {"SEQUENCIAL_PEDIDO", "0"}});
    // With "0" as the order, the trip's orders are not narrowed to one. Order 201 passes through
    // the active head office 21, and 202 is dropped because customer 30 is inactive and names no
    // head office.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].at("SEQUENCIAL_PEDIDO"), "201");
    EXPECT_EQ(pedidos[0].at("SIF"), "1234");
    // Asking for the order by number does not get round the group rule.
    EXPECT_EQ(banco.Linhas(SQL_PEDIDOS_ROMANEIO, {{"SEQUENCIAL_ROMANEIO", "7"}, {"SEQUENCIAL_PEDIDO", "202"}}).size(), 0u);

    const auto caixas = banco.Linhas(SQL_CAIXAS_PEDIDO, {{"SEQUENCIAL_PEDIDO", "201"}});
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[0].at("CODIGO_ARQUIVO"), "2");
    // The first ten digits of 12345678901.
    EXPECT_EQ(caixas[0].at("NUMERO_PEDIDO"), "1234567890");
    // The first 13 of 14 characters, which drops the X.
    EXPECT_EQ(caixas[0].at("CODIGO_PRODUTO"), "7890000000017");
    // Cut at 25 characters, which falls just after a blank, so the blank stays.
    EXPECT_EQ(caixas[0].at("NOME_PRODUTO"), QStringLiteral("Picanha bovina resfriada "));
    // Ten characters wide, padded on the left, with three decimals. If pt_BR is not installed, the
    // DO block swallows the error and this runs under the session's own locale.
    EXPECT_EQ(caixas[0].at("PESO_LIQUIDO_PRODUTO"), " 1,234.500");
    EXPECT_EQ(caixas[1].at("PESO_LIQUIDO_PRODUTO"), "     7.250");
    // The stored time is only labelled UTC; the hour does not shift.
    EXPECT_EQ(caixas[0].at("DATA_DESOSSA"), "2024-05-04 10:11:12 UTC");
    EXPECT_EQ(caixas[0].at("INT"), "");  // no slaughter date: empty text
    EXPECT_EQ(caixas[1].at("INT"), "2024-05-03 UTC");
    // Customer 20's own CNPJ reduced to its 14 digits, not that of the head office which made the
    // order eligible.
    EXPECT_EQ(caixas[0].at("CNPJ_DESTINO"), "20000000000220");
    EXPECT_EQ(caixas[0].at("QTDE_REG"), "2");

    // The period: the departure less a day, from the last day sent for another trip of the company.
    auto periodo = banco.Linhas(SQL_PERIODO_ENVIO, {{"SEQUENCIAL_ROMANEIO", "7"}});
    ASSERT_EQ(periodo.size(), 1u);
    // Departure on 05-10 less one day. With nothing sent yet, the start falls on the same day.
    EXPECT_EQ(periodo[0].at("DATA_FINAL"), "2024-05-09");
    EXPECT_EQ(periodo[0].at("DATA_INICIAL"), "2024-05-09");
    // There is no column list, so the values depend on the column order of the table.
    banco.Executa(
        "INSERT INTO tavro_ven.safetrace VALUES (1, 8, '2024-05-07 15:00', 'E'), (2, 8, '2024-05-08 15:00', 'P'),"
        " (3, 7, '2024-05-08 16:00', 'E');");
    periodo = banco.Linhas(SQL_PERIODO_ENVIO, {{"SEQUENCIAL_ROMANEIO", "7"}});
    // Only the first row counts. The 'P' row of trip 8 and trip 7's own row are both of 05-08, so
    // counting either would move the start to that day.
    EXPECT_EQ(periodo[0].at("DATA_INICIAL"), "2024-05-07");
}
