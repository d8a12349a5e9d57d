// The sample game's client: uses each route of the launcher's local server and compares what it
// gets with the service's expectations. The outcome is left in `window.resultado` and, last of
// all, in the body's `data-estado`.

const gancho = (nome) => document.querySelector(`[data-${nome}]`);
const como_texto = (bytes) => new TextDecoder().decode(bytes);
const numero = (valor) => valor.toLocaleString('pt-BR');

let versao = null;

function exigir(condicao, falha) {
	if (!condicao) throw new Error(falha);
}

async function pedir(nome, opcoes = {}, status = 200) {
	const servidor = window.VXConfigDesktop?.remoteClient;
	exigir(servidor, 'esta página precisa ser aberta pelo Lunaveil');
	const resposta = await fetch(servidor + nome.split('/').map(encodeURIComponent).join('/'), opcoes);
	exigir(resposta.status === status, `${nome}: HTTP ${resposta.status} em vez de ${status}`);
	return resposta.arrayBuffer();
}

async function conferir(esperado, bytes) {
	const resumo = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
	const sha256 = Array.from(resumo, (byte) => byte.toString(16).padStart(2, '0')).join('');
	exigir(sha256 === esperado.sha256, `${esperado.nome}: conteúdo diferente do esperado`);
	return bytes;
}

const ler = async (esperado) => conferir(esperado, await pedir(esperado.nome));

async function mostrar_imagem(imagem, esperado, tipo) {
	const bytes = await ler(esperado);
	imagem.src = URL.createObjectURL(new Blob([bytes], { type: tipo }));
	await imagem.decode();
	return `${esperado.nome} · ${numero(bytes.byteLength)} bytes`;
}

async function ler_versao() {
	versao = como_texto(await pedir('versao.txt'));
	// Both change in an update, so they disagree after one that was only half installed.
	const do_pacote = como_texto(await pedir('data/mundo.versao'));
	exigir(versao === do_pacote, `versao.txt diz ${versao}, mas o pacote diz ${do_pacote}`);
	return `versao.txt · ${versao}`;
}

async function ler_trecho({ trecho }) {
	const headers = { Range: `bytes=${trecho.inicio}-${trecho.fim}` };
	const bytes = await conferir(trecho, await pedir(trecho.nome, { headers }, 206));
	return `${trecho.nome} · ${numero(bytes.byteLength)} de ${numero(trecho.total)} bytes`;
}

async function ler_lote({ cancao, guia, remota }) {
	const body = JSON.stringify({ files: [cancao.nome, guia.nome, remota.nome] });
	const headers = { 'Content-Type': 'application/json' };
	const lote = JSON.parse(como_texto(await pedir('batch', { method: 'POST', headers, body })));
	exigir(!(remota.nome in lote), `${remota.nome} não está instalado, mas veio no lote`);

	const abrir = (esperado) => {
		exigir(esperado.nome in lote, `${esperado.nome} não veio no lote`);
		return conferir(esperado, Uint8Array.from(atob(lote[esperado.nome]), (letra) => letra.charCodeAt(0)));
	};
	await abrir(guia);
	gancho('cancao').textContent = como_texto(await abrir(cancao));
	return Object.keys(lote).join(', ');
}

async function listar({ listagem }) {
	const bytes = await pedir('', { method: 'POST', body: new URLSearchParams({ filter: listagem.filtro }) });
	// Names come as raw bytes: one character for each.
	const nomes = String.fromCharCode(...new Uint8Array(bytes));
	exigir(nomes === listagem.nomes.join('\n'), `nomes diferentes dos esperados: ${nomes || 'nenhum'}`);
	return nomes.split('\n').map((nome) => nome.split('\\').pop()).join(', ');
}

const VERIFICACOES = [
	['Arquivo solto', ler_versao],
	['Entrada do pacote simples', ({ heroi }) => mostrar_imagem(gancho('heroi'), heroi, 'image/png')],
	['Entrada do pacote embaralhado', ({ cenario }) => mostrar_imagem(gancho('cenario'), cenario, 'image/svg+xml')],
	['Trecho de uma entrada', ler_trecho],
	['Lote', ler_lote],
	['Listagem', listar],
	['Entrada remota', async ({ remota }) => como_texto(await ler(remota))],
];

function mostrar({ nome, ok, detalhe }) {
	const linha = document.createElement('li');
	linha.classList.toggle('falhou', !ok);
	linha.append(Object.assign(document.createElement('strong'), { textContent: nome }), detalhe);
	gancho('verificacoes').append(linha);
}

const gabarito = fetch('gabarito.json').then((resposta) => resposta.json());
const verificacoes = [];
for (const [nome, verificar] of VERIFICACOES) {
	const verificacao = await gabarito.then(verificar).then(
		(detalhe) => ({ nome, ok: true, detalhe }),
		(falha) => ({ nome, ok: false, detalhe: falha.message }),
	);
	verificacoes.push(verificacao);
	mostrar(verificacao);
}

// Whoever waits for the outcome may then count on the frame being there too.
if (document.readyState !== 'complete') await new Promise((seguir) => window.addEventListener('load', seguir));

const ok = verificacoes.every((verificacao) => verificacao.ok);
gancho('titulo').textContent = ok ? 'Os dados do jogo chegaram inteiros' : 'Não deu para ler todos os dados';
window.resultado = { ok, versao, verificacoes };
document.body.dataset.estado = ok ? 'ok' : 'erro';
