#pragma once
// The carrier screen's tests: the screen opened from the detail screen's role panel on a company
// carrier (600), a person carrier (601) and a manager (602), with the session company 1, the code
// tables the screen looks up and the test user's employee row.

#include "../partes.h"
#include "../papeis/papeis_fixture.h"

#include "entities/transportadora/u_entidade2_transportadora.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QSqlError>
#include <QSqlQuery>

namespace transptest {

using Tela = TF_Entidade2_Transportadora;

inline const QString kTitulo = QStringLiteral("Detalhes Transportadora");

class TransportadoraTest : public papeistest::PapeisTest {
protected:
    void SetUp() override
    {
        PapeisTest::SetUp();
        exec(
            QStringLiteral("INSERT INTO tavro_fis.empresa (codigo_empresa, razao_social, cgc) VALUES "
                           "(1, 'FRIGORIFICO UM', '11.222.333/0001-81'), (2, 'FRIGORIFICO DOIS', '44.555.666/0001-99'), "
                           "(3, 'FRIGORIFICO TRES', '77.888.999/0001-00')"));
        exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"));
        exec(
            QStringLiteral("INSERT INTO tavro_fis.situacao_tributaria_pis_cofins VALUES "
                           "('01', 'OPERACAO TRIBUTAVEL', 'S'), ('50', 'CREDITO VINCULADO', 'E')"));
        exec(
            QStringLiteral("INSERT INTO tavro_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES "
                           "(10, 'CF', 'CARTA FRETE'), (11, 'CI', 'CIOT')"));
        exec(QStringLiteral(
            "INSERT INTO tavro_fis.conta_contabil (codigo_conta_contabil, conta, descricao, codigo_conta_pai) VALUES "
            "(700, '21', 'FRETES', NULL), (701, '2101', 'FRETES A PAGAR', 700), (702, '2102', 'CIOT A PAGAR', 700)"));
        exec(QStringLiteral("INSERT INTO tavro_ger.grupo_empenho VALUES (1, 'FRETES', 'R')"));
        exec(QStringLiteral(
            "INSERT INTO tavro_ger.empenho VALUES ('2101', 'FRETE A PAGAR', 1, 1, 1), ('2102', 'CIOT A PAGAR', 1, 1, 1), "
            "('21', 'SINTETICA', 1, 1, 1)"));
        exec(QStringLiteral("INSERT INTO tavro_fis.seguradora VALUES (5, 'SEGURADORA CINCO'), (6, 'SEGURADORA SEIS')"));
        exec(
            QStringLiteral("INSERT INTO tavro_ven.categoria_pedido (codigo_categoria, sequencial_categoria_pedido, descricao, "
                           "manifesto_eletronico) VALUES (1, 31, 'VENDA COM MDFE', 1), (2, 32, 'VENDA SEM MDFE', 0)"));
        exec(QStringLiteral(
            "INSERT INTO tavro.auto_texto VALUES (3, 'AVISO DE CARGA', 'Carga', 3), (4, 'OUTRO PROCESSO', 'X', 1)"));
        exec(QStringLiteral("INSERT INTO tavro_fin.banco VALUES (1, 'BANCO DO BRASIL')"));
        entidade(600, QStringLiteral("J"), QStringLiteral("11222333000181"), QStringLiteral("RODOVIARIO SUL LTDA"));
        entidade(601, QStringLiteral("F"), QStringLiteral("52998224725"), QStringLiteral("JOAO CAMINHONEIRO"));
        entidade(602, QStringLiteral("F"), QStringLiteral("39053344705"), QStringLiteral("PEDRO GERENTE"));
        flagsUsuario(QStringLiteral("permite_alterar_dados_seguro = 1"));
        database->Commit();
    }
    // The carrier row of an entity, stored (the fixture's role row and link) with extra columns.
    void transportadora(int id, const QString& extras = {})
    {
        papel(id, tavro::entities::Papel::Transportadora);
        if (!extras.isEmpty())
            exec(QStringLiteral("UPDATE tavro_ven.transportadora SET %1 WHERE id_entidade = %2").arg(extras).arg(id));
        database->Commit();
    }
    // The session company is the session's: the host gives the new one it.
    void aoReabrir(QSqlDatabase& sessao) override
    {
        QSqlQuery q(sessao);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT pkg_tavro.set_empresa(1)"))) << q.lastError().text().toStdString();
    }
    bool abreTela(const std::function<void(Tela&)>& acao)
    {
        return abrePapel<Tela>(tavro::entities::Papel::Transportadora, kTitulo, acao);
    }
    static QString campo(Tela& t, const char* nome) { return t.Campo(nome)->AsString(); }
    static void define(Tela& t, const char* nome, const QVariant& v)
    {
        if (parte<TQuery>(t, "QryTransportadora")->State() == dsBrowse)
            parte<TQuery>(t, "QryTransportadora")->Edit();
        t.Campo(nome)->SetValue(v);
    }
};

}  // namespace transptest
