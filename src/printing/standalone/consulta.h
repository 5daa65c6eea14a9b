#pragma once
// The note statement of the standalone note run: the selected notes (TAVRO.CLAUSULA_IN, CHAVE 0,
// ORIGEM 'M') with the columns a layout asks for, and the note as the layout prints it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class TQuery;
class TRDprint;

namespace tavro::printing::standalone {

// The address block of the note query.
enum class Endereco {
    Entidade,   // the customer's entity, or the note's rural property (its address and number)
    Cliente,    // the customer's own columns, or the rural property chosen on the screen
    Descricao,  // as Entidade, the note's property by its name and district
};
// The rural property chosen on the screen, its columns bound into the note query.
struct PropriedadeEscolhida {
    QString endereco, bairro, inscricao, cidade, cep, uf, cnpj;
};

// The note query's columns differing between members.
struct ConsultaNota {
    QString marca;             // a tag after the first keyword of every statement ("/*PRG#7919*/")
    bool horaSaida = true;     // HORA_SAIDA
    bool empresa = true;       // RAZAO_SOCIAL_EMPRESA, SIF
    bool substituicao = true;  // BASE_ICMS_SUBSTITUICAO and the substitution tax
    QString aliasSubstituicao = QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO");
    bool codigoNoNome = true;   // NOME_CLIENTE as "code - name", else the name alone
    bool orgaoPublico = false;  // the category's VENDA_ORGAO_PUBLICO
    Endereco endereco = Endereco::Entidade;
    std::optional<PropriedadeEscolhida> propriedade{};  // with Endereco::Cliente
    bool regimeRicms = false;                           // the customer's REGIME_RICMS_DECRETO_49113
    bool pagamento = false;                             // DESCRICAO_PAGAMENTO and DESCRICAO_ESPECIE_COBRANCA of the note
    QStringList propria{};                              // the layout's own statement in place of the one above
};

// "SELECT " and the statements' tag, when there is one.
QString Seleciona(const QString& marca);

// The note statement, in note number order.
QStringList SqlNota(const ConsultaNota& c);
// Binds the chosen property's columns into the note statement.
void ParametrosPropriedade(TQuery& q, const ConsultaNota& c);
// The selected standalone notes the note statement leaves out for want of a row it joins (the
// customer, its entity, the order category, the company), each with what it lacks.
QStringList NotasSemCadastro(const ConsultaNota& c);

// ----- one note as the layout prints it

struct NotaAvulsa {
    QObject* owner;
    TRDprint& rd;
    const TQuery& nota;  // the note query on the note
    double numero;       // the note number printed
    QString marca;       // the statements' tag
};

}  // namespace tavro::printing::standalone
