/*
 * Carries a running total over page breaks: leva prints it and raises a flag, and traz, tried
 * before each row, prints it again on the next page and lowers the flag.
 */
#include "printing/returns/transporte.h"

#include "platform/report/rdprint.h"
#include "printing/common/campos.h"

namespace tavro::printing::returns {

void Transporte::imprime(TRDprint& rd, int linha, const LinhaTransporte& l) const
{
    QString valor = Mascara(l.mascara, m_total);
    if (l.colunaValor == 0) {
        rd.Imp(linha, l.coluna, QString::fromLatin1(l.texto) + valor);
        return;
    }
    rd.Imp(linha, l.coluna, QString::fromLatin1(l.texto));
    rd.Imp(linha, l.colunaValor, valor.rightJustified(l.largura, u' '));
}

bool Transporte::traz(TRDprint& rd, int linha)
{
    // While the total is not positive the flag stays up, so a later row can still print the line.
    if (!m_espera || m_total <= 0)
        return false;
    imprime(rd, linha, m_trazida);
    m_trouxe = true;
    m_espera = false;
    return true;
}

int Transporte::leva(TRDprint& rd, int linha)
{
    m_espera = true;
    imprime(rd, linha, m_levada);
    return ++m_folha;
}

}  // namespace tavro::printing::returns
