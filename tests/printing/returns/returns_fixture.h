#pragma once
// Builders of the rows a return note is printed from (the return, its entry note, the outbound notes
// it refers to with their items and discounts) and the host's returns screen on the selection.

#include "fixture.h"
#include "host/screens/devolucao_nota_saida.h"

#include <QString>
#include <memory>
#include <vector>

namespace returns_test {

struct Item {
    double codigo;
    QString descricao;
    double quantidade = 2;
    double peso = 10;
    double unitario = 5;
    QString unidade = "KG";
};

struct Desconto {
    QString tipo;
    double percentual;
    double valor;
};

struct Devolucao {
    explicit Devolucao(double i) : id(i) {}
    double id;
    double empresa = 1;
    double numeroEntrada = 500;
    QString situacao = "G";         // the return's
    QString situacaoEntrada = "G";  // the entry note's
    double cliente = 1;
    QString observacoes;  // the entry note's
    QString observacao;   // the return's own
    double frete = 0;
    bool comTransportadora = true;
    std::vector<std::vector<Item>> notas = {{{11, "PICANHA"}, {12, "ALCATRA"}}};  // items per referred note
    std::vector<Desconto> descontos;                                              // of the first referred note
};

class ReturnsFixture : public outbound_test::OutboundFixture {
protected:
    explicit ReturnsFixture(bool comoBalconista = false);
    ~ReturnsFixture() override;

    void devolucao(const Devolucao& d);
    // Writes the keys under CHAVE 0 and opens the screen's returns on them.
    void selecionaDevolucoes(const QList<double>& keys);
    // What the database holds of a return.
    QString situacaoDevolucao(double id);
    QVariant numeroDevolucao(double id);  // NUMERO_NOTA_ENTRADA
    // An ICMS line (tax 1, taxation 3) of the entry note.
    void icms(double id, const char* cfop, double base, double imposto, double aliquota, const char* observacoes);

    static QString texto(int n, QChar c = u'X') { return QString(n, c); }
    // The setting controla_formulario: "0", "1" or "NULL".
    void controla(const char* valor) { exec(QString("UPDATE tavro.config_tavro SET controla_formulario = %1").arg(valor)); }

    // Two workstations print one return each through tavro-host with the export at once: the first
    // stops once it writes its return, holding whatever locks it took, until the second waits for
    // a lock (or, were there none, has ended). Both must end well; the answers are the host's
    // dialogs' (the print dialog confirmed by default).
    void duasEstacoes(const char* exportacao, double primeira, double segunda, const QByteArray& respostas = "Imprimir => OK\n");

    std::unique_ptr<TF_Devolucao_Nota_Saida> devolucoes;
};

}  // namespace returns_test
