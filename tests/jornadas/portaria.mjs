import { once } from 'node:events';
import { createServer, request } from 'node:http';
import { createServer as createSecureServer } from 'node:https';
import { pipeline } from 'node:stream';

// A door in front of the service, at which a test can keep requests waiting.
// With `tls`, a { cert, key }, it speaks https.
export async function abrir_portaria(base_do_servico, tls) {
  const retencoes = [];
  const servidor = tls ? createSecureServer(tls) : createServer();
  servidor.on('request', async (pedido, resposta) => {
    await Promise.all(retencoes.filter(({ padrao }) => padrao.test(pedido.url)).map(({ solta }) => solta));
    // The last request of a killed program is none of the next one's.
    if (pedido.socket.destroyed) return;
    const repasse = request(
      new URL(pedido.url, base_do_servico),
      { headers: pedido.headers, agent: false },
      (vinda) => {
        resposta.writeHead(vinda.statusCode, vinda.headers).flushHeaders();
        pipeline(vinda, resposta, () => {});
      },
    );
    repasse.on('error', () => resposta.destroy()).end();
  });
  await once(servidor.listen(0, '127.0.0.1'), 'listening');

  const endereco = { protocol: tls ? 'https' : 'http', port: servidor.address().port };
  return {
    base: Object.assign(new URL(base_do_servico), endereco).href,

    // Requests for a matching path wait until the function given back is called.
    reter(padrao) {
      let soltar;
      retencoes.push({ padrao, solta: new Promise((cumprir) => (soltar = cumprir)) });
      return soltar;
    },

    fechar() {
      servidor.close();
      servidor.closeAllConnections();
    },
  };
}
