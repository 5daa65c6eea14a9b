// The host's print statement takes the customer's document and address from the customer record, or
// from the entity record under the invoicing methods C and F (empty for a customer abroad).

#include "fixture.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace outbound_test {
namespace {

class CustomerSource : public OutboundFixture {};

TEST_F(CustomerSource, ComesFromTheEntityUnderMethodsCAndF)
{
    Nota n(1);
    // With the default kind of person nota() assigns customer 1, the one linked to the entity
    // below.
    n.itens = {{1010, "PICANHA"}};
    nota(n);
    exec(
        "INSERT INTO tavro_ven.entidade (id_entidade, codigo_entidade, cpf_cnpj, rg_inscricao, endereco, bairro, cep, "
        "cidade, uf, fone) VALUES (10, 10, '99888777000166', '555.666.777', 'AV. ENTIDADE, 1', 'BAIRRO E', '89000-000', "
        "'BLUMENAU', 'SC', '4799990000')");
    // Without this link the customer has no entity record to take the document and address from.
    exec("UPDATE tavro_fin.cliente SET id_entidade = 10 WHERE codigo_cliente = 1");

    // Here uf is the state written to the entity, and the last three columns are what the
    // statement must return. Both records say SC in the first four cases, so the EX cases are the
    // ones that tell where the state comes from: empty under METODO_C, still the customer's SC
    // under METODO_A.
    const struct {
        const char* metodo;
        const char* uf;
        const char* cgc;
        const char* endereco;
        const char* ufCliente;
    } cases[] = {
        {nullptr, "SC", "12345678000195", "RUA A, 10", "SC"},
        {"METODO_A", "SC", "12345678000195", "RUA A, 10", "SC"},
        {"METODO_C", "SC", "99888777000166", "AV. ENTIDADE, 1", "SC"},
        {"METODO_F", "SC", "99888777000166", "AV. ENTIDADE, 1", "SC"},
        {"METODO_C", "EX", "", "", ""},
        {"METODO_A", "EX", "12345678000195", "RUA A, 10", "SC"},
    };
    for (const auto& c : cases) {
        // A null method needs a statement of its own, as NULL must not be quoted; it is expected
        // to behave like METODO_A.
        exec(c.metodo ? QString("UPDATE tavro.config_tavro SET calculo_faturamento = '%1'").arg(c.metodo)
                      : QString("UPDATE tavro.config_tavro SET calculo_faturamento = NULL"));
        exec(QString("UPDATE tavro_ven.entidade SET uf = '%1'").arg(c.uf));
        TQuery& q = *tela->Q_Imprime_Nota;
        // The query is closed and opened again in each round so that it reads the method and state
        // just updated.
        q.Close();
        // The condition is appended with AND, so the host's statement has to end inside its WHERE
        // clause; an ORDER BY at its end would break this.
        q.SQL().SetText(tela->SQLImprimeNota + "\n AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = 1");
        q.Open();
        ASSERT_FALSE(q.IsEmpty());
        const QString what = QString("%1 %2").arg(c.metodo ? c.metodo : "null", c.uf);
        EXPECT_EQ(q.FieldByName("CGC_CLIENTE")->AsString(), c.cgc) << what.toStdString();
        EXPECT_EQ(q.FieldByName("ENDERECO_CLIENTE")->AsString(), c.endereco) << what.toStdString();
        EXPECT_EQ(q.FieldByName("UF_CLIENTE")->AsString(), c.ufCliente) << what.toStdString();
        // The company name comes from the customer record under every method tried, even when the
        // address comes from the entity.
        EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_CLIENTE")->AsString(), "CLIENTE UM LTDA") << what.toStdString();
    }
}

}  // namespace
}  // namespace outbound_test
